-- The period's stock movements of the own departments, one row per document and department
-- and direction: a goods transfer note is an issue at the sender and a receipt at the receiver.
-- The values are the journal's quantities at the prices recorded on each movement, so that the
-- opening stock value plus the receipts less the issues gives the closing one; the purchase
-- value leaves out the purchase revaluation acts (type 14), as the stock value at purchase
-- prices does. The other party is the document's other department or partner. Every table a
-- report filter names is joined: the filter goes after the one WHERE.
select jrn.rash_prih, jrn.nakl_type, point.name_point as point_name, point_1.name_point as client_name,
 sum(case when jrn.nakl_type<>14 then jrn.kol*jrn.cena_opt else 0 end) as c_opt, sum(jrn.kol*jrn.cena_rozn) as c_rozn,
 nakl.date_utv, nakl.doc_number
from jrn inner join reestr on jrn.reestr_number=reestr.reestr_number
inner join point on reestr.point_number=point.point_number
inner join tovar on reestr.tovar_number=tovar.tovar_number
left outer join kat on tovar.kat_number=kat.kat_number
left outer join nakl on jrn.nakl_number=nakl.nakl_number
left outer join point point_1 on point_1.point_number=(case when nakl.point1_number=reestr.point_number then nakl.point2_number else nakl.point1_number end)
left outer join cli_group on point_1.cli_group_number=cli_group.cli_group_number
left outer join point point_2 on nakl.agent_number=point_2.point_number
left outer join articl on nakl.articl_number=articl.articl_number
where point.post=0 and jrn.date_move>=@start_date@ and jrn.date_move<=@end_date@
group by jrn.nakl_number, jrn.rash_prih, jrn.nakl_type, point.point_number, point.name_point, point_1.name_point, nakl.date_utv, nakl.doc_number
