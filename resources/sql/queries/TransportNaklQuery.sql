-- The lines of sales invoices for their transport waybill: the document's date and own
-- department, the consignee with its bank, codes and licence (a licence end date before 1900,
-- an empty one stored as its zero day, reads as none), the unloading point, and per line the
-- goods, tare flag, quantity, packs and sale price. The print picks its document by
-- nakl_number; the lines keep their order.
select list.list_number, nakl.nakl_number, nakl.date_utv, nakl.point1_number as point_number,
client.name_point as client_name, client.bank_account, client.bank_name, client.mfo, client.okpo, client.ind_num, client.licence_number,
CASE WHEN client.licence_end_date >= '1900-01-01' THEN client.licence_end_date END AS licence_end_date,
delive_point.delive_address, tovar.tovar_name, list.tovar_number, list.tara, list.kol, list.kol_pak, list.kol_in_pak, list.cena_rozn as c_rozn
from list inner join nakl on list.nakl_number=nakl.nakl_number inner join tovar on list.tovar_number=tovar.tovar_number
left join point client on nakl.point2_number=client.point_number
left join delive_point on nakl.delive_point_number=delive_point.delive_point_number
where list.list_number is not null
order by nakl_number, list_number
