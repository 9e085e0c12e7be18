-- The order redirection of restaurant halls: one row per hall and goods item with the
-- department that receives the item's orders, and the goods columns the department card's grid
-- shows. OrdersRedirection_number comes first: the grid finds rows by it. No where clause:
-- callers append " where (OrdersRedirection.restaurant_number=?)"; rows are written to table
-- OrdersRedirection only.
SELECT OrdersRedirection.OrdersRedirection_number, OrdersRedirection.restaurant_number,
       OrdersRedirection.point_number, OrdersRedirection.tovar_number,
       kat.ext_kat_name AS e_kat_name, tovar.articul, tovar.tovar_name, izmer.izmer_name, tovar.tovar_type,
       tovar.cena_rozn_sprav, tovar.cena_rozn2, tovar.cena_rozn3, tovar.cena_rozn4, tovar.cena_rozn5
FROM ((OrdersRedirection
      LEFT JOIN tovar ON tovar.tovar_number = OrdersRedirection.tovar_number)
      LEFT JOIN kat ON kat.kat_number = tovar.kat_number)
      LEFT JOIN izmer ON izmer.izmer_number = tovar.izmer_number
