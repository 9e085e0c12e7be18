-- The lines of purchase invoices, transfer notes and invoices for payment with what their printed notes show of the
-- header: the supplier, client or receiving department as client_name, the own department's name as
-- name_firm. The print picks its document by nakl_number; the prices follow the run's currency.
select list.list_number, nakl.nakl_number, nakl.doc_number, nakl.date_utv, nakl.osn, client.name_point as client_name, agent.name_point as agent_name,
nakl.point1_number as point_number, own.name_point as name_firm, nakl.fiscal_document, kat.kat_name, tovar.tovar_name, izmer.izmer_name,
list.tovar_number, list.tara, list.kol, list.kol_pak, list.kol_in_pak, list.serial_number, list.cena_opt as c_opt, list.cena_rozn as c_rozn,
nakl.prim, nakl.dov_number
from list inner join nakl on list.nakl_number=nakl.nakl_number inner join tovar on list.tovar_number=tovar.tovar_number
left join kat on tovar.kat_number=kat.kat_number left join izmer on tovar.izmer_number=izmer.izmer_number
left join point client on nakl.point2_number=client.point_number left join point agent on nakl.agent_number=agent.point_number
left join point own on nakl.point1_number=own.point_number
where list.list_number is not null
