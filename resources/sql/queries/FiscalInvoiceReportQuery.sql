-- The lines of sales invoices and returns to vendor for their fiscal invoice: the fiscal number
-- and the sale's number, date, basis and payment method, the own department, the buyer with its
-- tax number, certificate, address and phone, and per line the goods, its unit, tare flag,
-- quantity and sale price with VAT. The print picks its document by nakl_number.
select list.list_number, nakl.nakl_number, nakl.nakl_type, nakl.doc_number, nakl.fiscal_number, coalesce(nakl.date_utv, nakl.date_nakl) as date_utv,
 nakl.osn, nakl.prim, nakl.vid_plat, nakl.fiscal_document, nakl.point1_number as point_number, point.name_point,
 client.name_point as client_name, client.ind_num as client_inn, client.svid_num as client_svid, client.address as client_address,
 client.telefon as client_telefon, list.tovar_number, tovar.tovar_name, izmer.izmer_name, list.tara, list.kol, list.cena_rozn as c_rozn
from list inner join nakl on list.nakl_number=nakl.nakl_number
left outer join point on nakl.point1_number=point.point_number
left outer join point client on nakl.point2_number=client.point_number
left outer join tovar on list.tovar_number=tovar.tovar_number
left outer join izmer on tovar.izmer_number=izmer.izmer_number
where nakl.nakl_type in (0, 23)
order by nakl_number, list_number
