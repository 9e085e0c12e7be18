-- Cash documents for their slips, one row a document; the print picks one by nakl_number. A slip
-- follows the document's own currency (r_dol), not the run's: both amounts are read as they
-- are, under names the run's currency swap leaves alone.
select nakl.nakl_number, nakl.doc_number, nakl.date_utv, articl.articl_name, client.name_point as client_name,
cash_point.name_point as location, cash_point.name_point as payer, client.name_point as receiver, nakl.osn,
agent.name_point as agent_name, nakl.r_dol, nakl.sum_rozn*1 as [sum_rozn], nakl.sum_dol*1 as [sum_dol]
from nakl left join articl on nakl.articl_number=articl.articl_number left join point client on nakl.point2_number=client.point_number
left join point cash_point on nakl.point1_number=cash_point.point_number left join point agent on nakl.agent_number=agent.point_number
where nakl.nakl_number is not null
