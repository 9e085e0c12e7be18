-- One price tag a line of a document (picked by nakl_number), with the document's kind and
-- departments so that a transfer note's tags name the receiving department's firm; the prices
-- are the goods' retail price levels, which the run swaps to their second-currency twins.
select list.list_number, nakl.nakl_number, nakl.nakl_type, nakl.point1_number as point_number, nakl.point2_number,
tovar.tovar_number, tovar.tovar_name, izmer.izmer_name, kat.kat_name, tovar.produced_by,
tovar.cena_rozn_sprav as c_rozn, tovar.cena_rozn2 as c_rozn2
from list inner join nakl on list.nakl_number=nakl.nakl_number inner join tovar on list.tovar_number=tovar.tovar_number
left join izmer on tovar.izmer_number=izmer.izmer_number left join kat on tovar.kat_number=kat.kat_number
where list.list_number is not null
