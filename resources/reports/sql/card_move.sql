-- The movements of the stock batches in the period, one row a movement, the rows of a batch
-- together: the batch's department and goods, the other side of the document (the department
-- or partner the goods came from or went to), the quantity received or issued (the other side
-- empty), the purchase and sale prices recorded on the movement, its date, the document's type
-- and number.
select jrn.jrn_number, jrn.reestr_number, point.name_point, tovar.tovar_name,
 case when nakl.point1_number=reestr.point_number then p_to.name_point else p_from.name_point end as client_name,
 case when jrn.rash_prih<>0 then jrn.kol else null end as Prihod,
 case when jrn.rash_prih=0 then jrn.kol else null end as Rashod,
 jrn.cena_opt as c_opt, jrn.cena_rozn as c_rozn, jrn.date_move, jrn.nakl_type, nakl.doc_number
from jrn inner join reestr on jrn.reestr_number=reestr.reestr_number
inner join point on reestr.point_number=point.point_number
inner join tovar on reestr.tovar_number=tovar.tovar_number
left outer join kat on tovar.kat_number=kat.kat_number
left outer join nakl on jrn.nakl_number=nakl.nakl_number
left outer join point p_from on nakl.point1_number=p_from.point_number
left outer join point p_to on nakl.point2_number=p_to.point_number
where jrn.date_move>=@start_date@ and jrn.date_move<=@end_date@
