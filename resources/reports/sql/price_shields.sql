-- The labels prepared for a document, one row a label in the order they were prepared, with the
-- goods' unit and first open barcode; the price is the one prepared (cena_dol in the second
-- currency).
select PriceShields.PriceShieldsId, PriceShields.nakl_number, tovar.tovar_number, tovar.tovar_name, izmer.izmer_name,
PriceShields.cena_rozn as c_rozn,
(select tovar_code.tovar_bar_code from tovar_code where tovar_code.tovar_code_number=(select min(first_code.tovar_code_number)
from tovar_code first_code where first_code.tovar_number=tovar.tovar_number and first_code.closed=0)) as tovar_bar_code
from PriceShields inner join tovar on PriceShields.tovar_number=tovar.tovar_number
left join izmer on tovar.izmer_number=izmer.izmer_number left join kat on tovar.kat_number=kat.kat_number
where PriceShields.PriceShieldsId is not null
