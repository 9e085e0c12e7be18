-- The lines of sales invoices with what the printed invoice shows of their header; the print
-- picks its document by nakl_number. The prices follow the run's currency.
select list.list_number, nakl.nakl_number, nakl.doc_number, nakl.date_utv, client.name_point as client_name, client.address, client.telefon, client.bank_account, client.bank_name, client.mfo, client.okpo, nakl.articl_number,
nakl.vid_plat,
agent.name_point as agent_name, delive_point.delive_address, nakl.osn, nakl.point1_number as point_number, nakl.fiscal_document,
kat.kat_name, tovar.tovar_name, izmer.izmer_name, list.tovar_number, list.tara, list.kol, list.kol_pak, list.kol_in_pak,
list.cena_opt as c_opt, list.cena_rozn as c_rozn, list.serial_number, list.tovar_code_number, tovar.certificate, tovar.ves, nakl.prim
from list inner join nakl on list.nakl_number=nakl.nakl_number inner join tovar on list.tovar_number=tovar.tovar_number
left join kat on tovar.kat_number=kat.kat_number left join izmer on tovar.izmer_number=izmer.izmer_number
left join point client on nakl.point2_number=client.point_number left join point agent on nakl.agent_number=agent.point_number
left join delive_point on nakl.delive_point_number=delive_point.delive_point_number
where list.list_number is not null
