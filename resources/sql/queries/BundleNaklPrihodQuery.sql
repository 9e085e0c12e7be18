-- The documents a waybill may be settled against: each with its article's pass-through flag and
-- the name of its partner as receiver. Callers add their own condition on the columns listed.
SELECT nakl.nakl_number, nakl.doc_number, nakl.date_utv, point.name_point AS receiver,
       nakl.point2_number, nakl.utv, nakl.sum_opl, nakl.sum_opl_dol, articl.act_pass, nakl.nakl_type
FROM (nakl
      LEFT JOIN articl ON articl.articl_number = nakl.articl_number)
      LEFT JOIN point ON point.point_number = nakl.point2_number
