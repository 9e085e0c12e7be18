-- The partners of the debt lists, one row each, with their term of credit, its switch and their
-- credit limit (the second-currency limit when the report runs in the second currency). The
-- documents, their lines, departments, agents and articles are joined only so that the report
-- filter can name them: a filter on goods, a category, a department, an agent or an article
-- keeps the partners that have such a document.
select distinct point_1.point_number as client_number, point_1.name_point as client_name, point_1.DayZad, point_1.DayZadOn,
 point_1.kredit as krd
from point point_1
left outer join cli_group on point_1.cli_group_number=cli_group.cli_group_number
left outer join nakl on nakl.point2_number=point_1.point_number and nakl.utv<>0
left outer join point on nakl.point1_number=point.point_number
left outer join point point_2 on nakl.agent_number=point_2.point_number
left outer join articl on nakl.articl_number=articl.articl_number
left outer join list on list.nakl_number=nakl.nakl_number
left outer join tovar on list.tovar_number=tovar.tovar_number
left outer join kat on tovar.kat_number=kat.kat_number
where point_1.post<>0
