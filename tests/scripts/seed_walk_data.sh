#!/usr/bin/env bash
# Seeds a fresh data folder for walking through the document commands by hand, until the
# reference windows can enter these rows: two departments (the first made the workstation's
# active one, as the stock register would leave it) where every user holds every document
# right and the goods catalogue right, a supplier and a client (made the workstation's
# defaults), a cash-flow article and two goods items with barcodes.
#
#   tests/scripts/seed_walk_data.sh <data folder>
#
# The folder is one the program has started on once (its orv_be.db and settings4.db exist).
# Running it again adds nothing: every row is looked up by its name first. Not part of the
# program.
set -euo pipefail

folder=${1:?usage: seed_walk_data.sh <data folder>}
main="$folder/orv_be.db"
settings="$folder/settings4.db"
for f in "$main" "$settings"; do
  [[ -f $f ]] || { echo "no $f: start the program on this folder once first" >&2; exit 1; }
done

sqlite3 -bail "$main" <<'SQL'
BEGIN;
INSERT INTO point (name_point, post)
  SELECT 'Main store', 0 WHERE NOT EXISTS (SELECT 1 FROM point WHERE name_point = 'Main store');
INSERT INTO point (name_point, post)
  SELECT 'Branch', 0 WHERE NOT EXISTS (SELECT 1 FROM point WHERE name_point = 'Branch');
INSERT INTO point (name_point, post)
  SELECT 'Supplier Ltd', 1 WHERE NOT EXISTS (SELECT 1 FROM point WHERE name_point = 'Supplier Ltd');
INSERT INTO point (name_point, post)
  SELECT 'Client Co', 1 WHERE NOT EXISTS (SELECT 1 FROM point WHERE name_point = 'Client Co');
INSERT INTO articl (articl_name, act_pass)
  SELECT 'Goods', 0 WHERE NOT EXISTS (SELECT 1 FROM articl WHERE articl_name = 'Goods');
INSERT INTO tovar (tovar_name, cena_rozn_sprav, cena_rozn_sprav_dol)
  SELECT 'Milk 1 l', 40, 1 WHERE NOT EXISTS (SELECT 1 FROM tovar WHERE tovar_name = 'Milk 1 l');
INSERT INTO tovar (tovar_name, cena_rozn_sprav, cena_rozn_sprav_dol)
  SELECT 'Bread', 20, 0.5 WHERE NOT EXISTS (SELECT 1 FROM tovar WHERE tovar_name = 'Bread');
INSERT INTO tovar_code (tovar_number, tovar_bar_code)
  SELECT tovar_number, '4820000000011' FROM tovar WHERE tovar_name = 'Milk 1 l'
    AND NOT EXISTS (SELECT 1 FROM tovar_code WHERE tovar_bar_code = '4820000000011');
INSERT INTO tovar_code (tovar_number, tovar_bar_code)
  SELECT tovar_number, '4820000000028' FROM tovar WHERE tovar_name = 'Bread'
    AND NOT EXISTS (SELECT 1 FROM tovar_code WHERE tovar_bar_code = '4820000000028');
COMMIT;
SQL

# Every document right of every user at the two departments, as the rights card would grant them.
rights=$(sqlite3 "$main" "SELECT group_concat('\"' || name || '\"', ',') FROM pragma_table_info('user_rights')
  WHERE name GLOB '[0-9][0-9]*'")
ones=$(sqlite3 "$main" "SELECT group_concat('1', ',') FROM pragma_table_info('user_rights') WHERE name GLOB '[0-9][0-9]*'")
sqlite3 -bail "$main" <<SQL
INSERT INTO user_rights (user_number, point_number, $rights)
  SELECT u.user_number, p.point_number, $ones FROM "user" u, point p
  WHERE p.name_point IN ('Main store', 'Branch')
    AND NOT EXISTS (SELECT 1 FROM user_rights r WHERE r.user_number = u.user_number AND r.point_number = p.point_number);
-- The goods catalogue may be edited, as the user card would allow it.
UPDATE "user" SET tovar_sprav = 1;
SQL

supplier=$(sqlite3 "$main" "SELECT point_number FROM point WHERE name_point = 'Supplier Ltd'")
client=$(sqlite3 "$main" "SELECT point_number FROM point WHERE name_point = 'Client Co'")
store=$(sqlite3 "$main" "SELECT point_number FROM point WHERE name_point = 'Main store'")
sqlite3 -bail "$settings" <<SQL
INSERT OR REPLACE INTO local_par (param_name, param_value) VALUES ('SUPPLIER_number_def', '$supplier');
INSERT OR REPLACE INTO local_par (param_name, param_value) VALUES ('receiver_number_def', '$client');
INSERT OR REPLACE INTO local_par (param_name, param_value) VALUES ('ActivePointNumber', '$store');
SQL
echo "seeded $folder: departments Main store (active) and Branch, supplier $supplier, client $client, goods Milk 1 l and Bread"
