-- One price tag of a goods item (the goods card picks it by tovar_number): its name, unit,
-- category, producer and the first two retail price levels, which the run swaps to their
-- second-currency twins. A tag of an item has no document, hence no department of its own.
select tovar.tovar_number, tovar.tovar_name, izmer.izmer_name, kat.kat_name, tovar.produced_by,
tovar.cena_rozn_sprav as c_rozn, tovar.cena_rozn2 as c_rozn2,
cast(null as integer) as nakl_type, cast(null as integer) as point_number, cast(null as integer) as point2_number
from tovar left join izmer on tovar.izmer_number=izmer.izmer_number left join kat on tovar.kat_number=kat.kat_number
where tovar.tovar_number is not null
