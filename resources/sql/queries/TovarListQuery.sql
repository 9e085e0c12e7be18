-- The goods catalogue, one row per goods item: tovar_number first (the goods windows find rows
-- again by it), the columns the goods grids show, the item's category (kat_number, and its full
-- path as e_kat_name) and the goods name's own style. No where or order clause: callers append
-- a condition over table tovar (" where (tovar.kat_number=?)") or wrap the text as a derived
-- table and filter its columns; sorting is done by the grids.
SELECT tovar.tovar_number, kat.ext_kat_name AS e_kat_name, tovar.articul, tovar.tovar_name, izmer.izmer_name,
       tovar.tara, tovar.tovar_type,
       tovar.cena_rozn_sprav, tovar.cena_rozn_sprav_dol, tovar.cena_rozn2, tovar.cena_rozn2_dol,
       tovar.cena_rozn3, tovar.cena_rozn3_dol, tovar.cena_rozn4, tovar.cena_rozn4_dol,
       tovar.cena_rozn5, tovar.cena_rozn5_dol,
       tovar.tov_closed, tovar.ves, tovar.objem, tovar.kol_in_pak, tovar.kol_default,
       tovar.certificate, tovar.cert_end_date, tovar.produced_by, tovar.UKTZED_code,
       tovar.kat_number, tovar.izmer_number,
       tovar.tovar_font_name, tovar.tovar_font_bold, tovar.tovar_font_italic, tovar.tovar_font_size,
       tovar.tovar_forecolor, tovar.tovar_backcolor
FROM (tovar
      LEFT JOIN kat ON kat.kat_number = tovar.kat_number)
      LEFT JOIN izmer ON izmer.izmer_number = tovar.izmer_number
