-- Goods items with their name and code.
select tovar.tovar_number, tovar.tovar_name, tovar.tovar_kod
from tovar
where tovar.tovar_number is not null
