-- The documents of the settlement card: one row per document with the columns its list shows,
-- and point1_number, point2_number, date_utv and nakl_type for the card's own conditions.
-- name_point names the document's department; sum_payment is what the settlements have
-- covered of an approved document. The card wraps the text as a derived table.
SELECT nakl.flag, nakl.nakl_number, nakl.doc_number, nakl.rash_prih, p1.name_point, nakl.date_utv, nakl.nakl_type,
       nakl.utv, nakl.sum_vzr, nakl.sum_vzr_dol, articl.articl_name, nakl.osn, nakl.prim, nakl.fiscal_document,
       nakl.bundle_nakl_number, [user].user_name,
       CASE WHEN nakl.utv <> 0 THEN nakl.sum_vzr - nakl.sum_opl ELSE 0 END AS sum_payment,
       CASE WHEN nakl.utv <> 0 THEN nakl.sum_vzr_dol - nakl.sum_opl_dol ELSE 0 END AS sum_payment_dol,
       agent.name_point AS agent_name, delive_point.delive_address, nakl.point1_number, nakl.point2_number
FROM (((((nakl
      LEFT JOIN point p1 ON p1.point_number = nakl.point1_number)
      LEFT JOIN articl ON articl.articl_number = nakl.articl_number)
      LEFT JOIN [user] ON [user].user_number = nakl.user_number)
      LEFT JOIN point agent ON agent.point_number = nakl.agent_number)
      LEFT JOIN delive_point ON delive_point.delive_point_number = nakl.delive_point_number)
