-- The labels prepared for a document, one row a label.
select PriceShields.PriceShieldsId, PriceShields.nakl_number, tovar.tovar_number, tovar.tovar_name, PriceShields.cena_rozn, PriceShields.cena_dol
from PriceShields inner join tovar on PriceShields.tovar_number=tovar.tovar_number
where PriceShields.PriceShieldsId is not null
