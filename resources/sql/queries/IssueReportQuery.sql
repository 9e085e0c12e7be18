-- The lines of purchase invoices and goods transfer notes for the report of their issue: the
-- document's type, number, date and basis, who hands the goods over (the supplier of a purchase
-- invoice, the sending department of a transfer note) and who takes them, and per line the
-- goods, its unit, quantity and sale price. The print picks its document by nakl_number.
select list.list_number, nakl.nakl_number, nakl.nakl_type, nakl.doc_number, coalesce(nakl.date_utv, nakl.date_nakl) as date_utv,
 nakl.osn, nakl.prim, nakl.point1_number as point_number, point.name_point,
 case when nakl.nakl_type=1 then partner.name_point else point.name_point end as sender_name,
 case when nakl.nakl_type=1 then point.name_point else partner.name_point end as receiver_name,
 tovar.tovar_name, izmer.izmer_name, list.kol, list.cena_rozn as c_rozn
from list inner join nakl on list.nakl_number=nakl.nakl_number
left outer join point on nakl.point1_number=point.point_number
left outer join point partner on nakl.point2_number=partner.point_number
left outer join tovar on list.tovar_number=tovar.tovar_number
left outer join izmer on tovar.izmer_number=izmer.izmer_number
where nakl.nakl_type in (1, 2)
order by nakl_number, list_number
