-- The document journal's rows: one per document, its number first, with the names and sums
-- its grid shows. sum_opt_opt is the margin (sale sum less purchase sum); sum_payment is what
-- the settlements have covered of an approved document. The journal wraps the text as a
-- derived table and filters it by date_utv, point1_number, cli_group_number and nakl_type.
SELECT nakl.nakl_number, nakl.flag, nakl.doc_number, nakl.rash_prih, p1.name_point AS my_point,
       p2.name_point AS client_name, nakl.date_utv, nakl.nakl_type, nakl.utv,
       nakl.sum_opt, nakl.sum_opt_dol,
       nakl.sum_rozn - nakl.sum_opt AS sum_opt_opt, nakl.sum_dol - nakl.sum_opt_dol AS sum_opt_opt_dol,
       nakl.sum_rozn, nakl.sum_dol, nakl.perc_skid, articl.articl_name, nakl.osn, nakl.prim,
       nakl.bundle_nakl_number, nakl.fiscal_document, [user].user_name, nakl.sum_weight, nakl.sum_volume,
       nakl.check_point,
       CASE WHEN nakl.utv <> 0 THEN nakl.sum_vzr - nakl.sum_opl ELSE 0 END AS sum_payment,
       CASE WHEN nakl.utv <> 0 THEN nakl.sum_vzr_dol - nakl.sum_opl_dol ELSE 0 END AS sum_payment_dol,
       agent.name_point AS agent_name, nakl.date_nakl, delive_point.delive_address,
       nakl.print_date, nakl.point1_number, p1.cli_group_number
FROM ((((((nakl
      LEFT JOIN point p1 ON p1.point_number = nakl.point1_number)
      LEFT JOIN point p2 ON p2.point_number = nakl.point2_number)
      LEFT JOIN articl ON articl.articl_number = nakl.articl_number)
      LEFT JOIN [user] ON [user].user_number = nakl.user_number)
      LEFT JOIN point agent ON agent.point_number = nakl.agent_number)
      LEFT JOIN delive_point ON delive_point.delive_point_number = nakl.delive_point_number)
