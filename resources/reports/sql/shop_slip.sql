-- The lines of a sale for its shop slip: the slip picks its document by nakl_number and prints
-- the internal number, the document's date and the own department that sold.
select list.list_number, nakl.nakl_number, nakl.date_utv, nakl.point1_number as point_number, tovar.tovar_name, list.kol, list.cena_rozn as c_rozn
from list inner join nakl on list.nakl_number=nakl.nakl_number inner join tovar on list.tovar_number=tovar.tovar_number
where list.list_number is not null
