-- The payments bound to a document, from either side of the settlement journal: nakl1_number is
-- the document settled, nakl_number the payment document, with its number, date, type, state
-- and the amount the settlement covered. Callers append " where nakl1_number=?" and their order.
SELECT payments.* FROM (
  SELECT bound.nakl1_number, nakl.nakl_number, nakl.doc_number, nakl.date_utv, nakl.nakl_type, nakl.utv,
         bound.sum_opl, bound.sum_opl_dol, nakl.osn, nakl.prim
  FROM (SELECT jrn_opl.nakl1_number AS nakl1_number, jrn_opl.nakl2_number AS payment_number,
               jrn_opl.sum_opl AS sum_opl, jrn_opl.sum_opl_dol AS sum_opl_dol
        FROM jrn_opl
        UNION ALL
        SELECT jrn_opl.nakl2_number, jrn_opl.nakl1_number, jrn_opl.sum_opl, jrn_opl.sum_opl_dol
        FROM jrn_opl) bound
  INNER JOIN nakl ON nakl.nakl_number = bound.payment_number
) payments
