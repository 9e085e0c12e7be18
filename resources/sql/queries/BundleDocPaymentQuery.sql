-- The documents a cash document may be bound to, with the columns its list shows (Location is
-- the document's department, receiver its partner). A derived table named nakl, so callers
-- append a where clause over point2_number, utv, sum_opl, rash_prih, nakl_number and
-- nakl.nakl_type.
SELECT nakl.* FROM (
  SELECT d.nakl_number, d.doc_number, p1.name_point AS Location, p2.name_point AS receiver, d.date_utv,
         articl.articl_name, d.sum_rozn, d.sum_dol, delive_point.delive_address, d.sum_weight, d.sum_volume,
         d.sum_opt, d.sum_opt_dol, d.point2_number, d.utv, d.sum_opl, d.sum_opl_dol, d.rash_prih, d.nakl_type,
         d.agent_number
  FROM ((((nakl d
        LEFT JOIN point p1 ON p1.point_number = d.point1_number)
        LEFT JOIN point p2 ON p2.point_number = d.point2_number)
        LEFT JOIN articl ON articl.articl_number = d.articl_number)
        LEFT JOIN delive_point ON delive_point.delive_point_number = d.delive_point_number)
) nakl
