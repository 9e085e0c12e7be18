-- One barcode label a goods item (picked by tovar_number): its name, unit, first open barcode
-- and retail price. The inner names are quoted so that the run's currency swap of money
-- columns turns only the outer cena_rozn into cena_dol: the label then takes the price level's
-- second-currency twin.
select goods.tovar_number, goods.tovar_name, goods.izmer_name, goods.kat_name, goods.ext_kat_name, goods.cena_rozn as c_rozn,
goods.tovar_bar_code
from (select tovar.tovar_number, tovar.tovar_name, izmer.izmer_name, kat.kat_name, kat.ext_kat_name,
tovar.cena_rozn_sprav as "cena_rozn", tovar.cena_rozn_sprav_dol as "cena_dol",
(select tovar_code.tovar_bar_code from tovar_code where tovar_code.tovar_code_number=(select min(first_code.tovar_code_number)
from tovar_code first_code where first_code.tovar_number=tovar.tovar_number and first_code.closed=0)) as tovar_bar_code
from tovar left join izmer on tovar.izmer_number=izmer.izmer_number left join kat on tovar.kat_number=kat.kat_number) goods
where goods.tovar_number is not null
