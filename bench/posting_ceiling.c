/*
 * Approves a stock document and rolls the approval back, on SQLite and on PostgreSQL, and measures
 * itself against nothing but the SQL it needs. Each engine has a handle whose open prepares the
 * statements, whose approve and rollback each run one document in one transaction, and whose close
 * leaves the connection to the caller. SQLite goes statement by statement, while the server gets
 * its statements in two pipelined batches. When a journal database is given, both engines fill the
 * same journal cells, commit the document, and only then write the audit rows in a second
 * transaction. The handles keep line buffers, bound values and answers between calls, so one
 * handle works on one document at a time.
 */
#include "posting_ceiling.h"

#include <libpq-fe.h>
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

/* The document's lines as the approval reads them. */
typedef struct line {
    /* The line's own key and the key of the batch it draws from; an approval finds the rows it
       writes by these two. */
    int list_number, reestr_number;
    /* kol is the quantity issued and held is the batch's quantity before this approval, so held -
       kol is what the line stores as new_rest: 12 held and 3 issued leave 9. */
    double kol, cena_rozn, cena_dol, held;
    /* The incoming line that the goods are taken from, and its document. in_list goes into the
       issue row as list_prih_number, and that is how a roll-back finds the line it has to refill. */
    int in_list, in_nakl;
    /* in_current is filled on the file database only, where the new remainder is computed here;
       the server subtracts from its own column. The two costs become the document line's cena_opt
       and cena_zak values. */
    double in_current, in_opt, in_opt_dol;
} line;

#define MOST_LINES 1000

/* Local time with the year first and a fixed width of 19 characters, so such texts sort in time
   order. The buffer needs at least 20 bytes, because strftime leaves its contents undefined when
   the result does not fit. */
static void now_text(char* out, size_t size)
{
    const time_t t = time(NULL);
    struct tm tm;
    localtime_r(&t, &tm);
    strftime(out, size, "%Y-%m-%d %H:%M:%S", &tm);
}

/* ---- the audit journal ----
 *
 * After each document's commit the program writes the audit journal's rows of it to the
 * workstation's journal database (sys_jrn of orv_jrn.db, a file database on either engine), in a
 * transaction of their own: a row a line ("Document Approve", "Document RollBack") and one for
 * the document ("Document Approved", "Document RollBacked"), each with the header's fields, the
 * line's, the workstation's clock and name, the user's name and switches and the user's rights
 * at the department. The least that needs: one insert prepared once, the values every row of a
 * document shares bound once, and each row binding only what differs. */

enum {
    /* The order carries meaning. journal_names follows it entry for entry, and the header, line
       and user groups follow the columns of their selects, so a field can only be added in all
       these places together. J_LINE_TOVAR is a field that is read but has no column of its own in
       the insert. */
    J_NAME_OPER, J_POINT1_NAME, J_POINT2_NAME, J_ARTICL_NAME, J_ACT_PASS, J_CLI_SALDO, J_CLI_SALDO_DOL, J_DATE_OPER_CLIENT, J_COMP_NUMBER,
    J_TOVAR_NUMBER, J_USER_NUMBER,
    /* read with the document: its header (J_NAKL_NUMBER .. J_SUM_VOLUME), the parties' names and the article */
    J_NAKL_NUMBER, J_DOC_NUMBER, J_POINT1_NUMBER, J_POINT2_NUMBER, J_ARTICL_NUMBER, J_DATE_UTV, J_DATE_NAKL, J_OSN, J_PRIM, J_NAKL_TYPE,
    J_RASH_PRIH, J_UTV, J_KURS, J_SYS_KURS, J_NAKL_RASH, J_NAKL_RASH_DOL, J_NAKL_RASH_ME, J_NAKL_RASH_ME_DOL, J_VID_PLAT, J_DOV_NUMBER,
    J_CENA_ROZN_SELECT, J_SUM_OPT, J_SUM_OPT_DOL, J_SUM_ROZN, J_SUM_DOL, J_SUM_TARA, J_SUM_TARA_DOL, J_BUNDLE_NAKL_NUMBER, J_FLAG,
    J_R_DOL, J_SUM_VZR, J_SUM_VZR_DOL, J_RETURN, J_DELIVE_POINT_NUMBER, J_SUM_WEIGHT, J_SUM_VOLUME,
    /* the line's */
    J_LIST_NUMBER, J_REESTR_NUMBER, J_REESTR2_NUMBER, J_LINE_TOVAR, J_TOVAR_NAME, J_KOL, J_CENA_ZAK, J_CENA_ZAK_DOL, J_CENA_OPT,
    J_CENA_OPT_DOL, J_CENA_ROZN, J_CENA_DOL, J_TARA, J_LIST_ZAKAZ_NUMBER, J_SERIAL_NUMBER,
    /* the user's */
    J_USER_NAME, J_ADMIN, J_SPRAV, J_TOVAR_SPRAV, J_CLI_SPRAV, J_ARTICL_SPRAV, J_ROUTE_SPRAV, J_POINT_SPRAV,
    J_FIXED
};
/* The counts come from the first and last field of each group, here 36 header fields, 15 line
   fields and 7 switches. A field put outside its group's two ends would not be counted. */
#define J_HEADER_FIELDS (J_SUM_VOLUME - J_NAKL_NUMBER + 1)
#define J_LINE_FIELDS (J_SERIAL_NUMBER - J_LIST_NUMBER + 1)
#define J_SWITCHES (J_POINT_SPRAV - J_ADMIN + 1)
#define MOST_RIGHTS 256
#define MOST_CELL 256

/* Indexed by the J_ fields. "tovar_number" stands here twice, for J_TOVAR_NUMBER and J_LINE_TOVAR,
   and the insert leaves the second out, since a column can be named only once. */
static const char* const journal_names[J_FIXED] = {
    "name_oper", "point1_name", "point2_name", "articl_name", "act_pass", "cli_saldo", "cli_saldo_dol", "date_oper_client", "comp_number",
    "tovar_number", "user_number",
    "nakl_number", "doc_number", "point1_number", "point2_number", "articl_number", "date_utv", "date_nakl", "osn", "prim", "nakl_type",
    "rash_prih", "utv", "kurs", "sys_kurs", "nakl_rash", "nakl_rash_dol", "nakl_rash_me", "nakl_rash_me_dol", "vid_plat", "dov_number",
    "cena_rozn_select", "sum_opt", "sum_opt_dol", "sum_rozn", "sum_dol", "sum_tara", "sum_tara_dol", "bundle_nakl_number", "flag",
    "r_dol", "sum_vzr", "sum_vzr_dol", "return", "delive_point_number", "sum_weight", "sum_volume",
    "list_number", "reestr_number", "reestr2_number", "tovar_number", "tovar_name", "kol", "cena_zak", "cena_zak_dol", "cena_opt",
    "cena_opt_dol", "cena_rozn", "cena_dol", "tara", "list_zakaz_number", "serial_number",
    "user_name", "admin", "sprav", "tovar_sprav", "cli_sprav", "articl_sprav", "route_sprav", "point_sprav",
};

/* What the journal's reads select from the main database, the same on both engines ("?" is the
 * document, then the user and the department). The header's fields with the null defaults the
 * program gives them, then the parties' names and the article's; each line's fields; the user's
 * name and switches, then the rights row from its fourth column on (r.*). The lines find their
 * goods item by a range of one key, as the program's reads do: with an equality the server, once
 * it plans the prepared read for any document, hashes the whole goods table for every one. */
#define J_HEADER_SELECT \
    "select n.nakl_number, coalesce(n.doc_number, ''), n.point1_number, n.point2_number, coalesce(n.articl_number, 0), n.date_utv," \
    " n.date_nakl, n.osn, n.prim, n.nakl_type, n.rash_prih, n.utv, n.kurs, n.sys_kurs, n.nakl_rash, n.nakl_rash_dol, n.nakl_rash_me," \
    " n.nakl_rash_me_dol, n.vid_plat, n.dov_number, n.cena_rozn_select, n.sum_opt, n.sum_opt_dol, n.sum_rozn, n.sum_dol, n.sum_tara," \
    " n.sum_tara_dol, n.bundle_nakl_number, n.flag, n.r_dol, n.sum_vzr, n.sum_vzr_dol, n.\"return\", n.delive_point_number, n.sum_weight," \
    " n.sum_volume, p1.name_point, p2.name_point, a.articl_name, coalesce(a.act_pass, 0), p2.saldo, p2.saldo_dol from nakl n" \
    " left join point p1 on p1.point_number=n.point1_number left join point p2 on p2.point_number=n.point2_number" \
    " left join articl a on a.articl_number=n.articl_number where n.nakl_number="
/* Its columns match J_LIST_NUMBER to J_SERIAL_NUMBER one for one. The left join keeps a line whose
   goods item is not found, with a Null name, so every line of the document still gets its journal
   row. */
#define J_LINES_SELECT \
    "select l.list_number, coalesce(l.reestr_number, 0), coalesce(l.reestr2_number, 0), coalesce(l.tovar_number, 0), t.tovar_name," \
    " coalesce(l.kol, 0), coalesce(l.cena_zak, 0), coalesce(l.cena_zak_dol, 0), coalesce(l.cena_opt, 0), coalesce(l.cena_opt_dol, 0)," \
    " coalesce(l.cena_rozn, 0), coalesce(l.cena_dol, 0), coalesce(l.tara, 0), coalesce(l.list_zakaz_number, 0)," \
    " coalesce(nullif(l.serial_number, ''), '0') from list l left join tovar t on t.tovar_number between l.tovar_number and l.tovar_number" \
    " where l.nakl_number="
/* The name and the seven switches take columns 0 to 7, so r.* begins at column 8, the offset that
   the readers of the rights add. The text stops after "r.point_number=" because each engine
   finishes it with its own way of naming the department. With the left join, a user who has no
   rights row there is still returned. */
#define J_USER_SELECT \
    "select coalesce(u.user_name, '0'), case when coalesce(u.admin, 0)<>0 then 1 else 0 end, case when coalesce(u.sprav, 0)<>0 then 1 else 0 end," \
    " case when coalesce(u.tovar_sprav, 0)<>0 then 1 else 0 end, case when coalesce(u.cli_sprav, 0)<>0 then 1 else 0 end," \
    " case when coalesce(u.articl_sprav, 0)<>0 then 1 else 0 end, case when coalesce(u.route_sprav, 0)<>0 then 1 else 0 end," \
    " case when coalesce(u.point_sprav, 0)<>0 then 1 else 0 end, r.* from \"user\" u left join user_rights r on r.user_number=u.user_number and r.point_number="

/* A value as read: none (Null), a whole number, a number or a text. */
typedef struct cell {
    /* Tells which of the members below is valid; setting a cell does not clear the others, so they
       may hold values from an earlier document. */
    int kind; /* 0 null, 1 whole, 2 number, 3 text */
    long long i;
    double d;
    char t[MOST_CELL];
} cell;

typedef struct journal {
    sqlite3* db;
    sqlite3_stmt* insert;
    int rights;                    /* rights columns stored */
    int rights_at[MOST_RIGHTS];    /* each one's column in the rights read (from r.*'s first) */
    /* The 36 header fields, then six values at fixed offsets after them: +0 and +1 the parties'
       names, +2 the article's name, +3 act_pass, +4 and +5 the balances saldo and saldo_dol. */
    cell header[J_HEADER_FIELDS + 6];
    cell user[J_SWITCHES + 1];     /* the user's name and switches */
    int user_number;
    /* Runs parallel to rights_at: entry k is the value for the k-th stored rights column. */
    cell right_values[MOST_RIGHTS];
    /* Grows on demand and is kept for the next document; line_count says how much of it belongs to
       the current one. */
    cell* lines;                   /* J_LINE_FIELDS a line */
    int line_count, line_capacity;
    /* Left empty when the host name cannot be read, in which case the rows get Null for it. */
    char computer[256];
} journal;

static void cell_null(cell* c) { c->kind = 0; }
static void cell_int(cell* c, long long v) { c->kind = 1; c->i = v; }
static void cell_double(cell* c, double v) { c->kind = 2; c->d = v; }
static void cell_text(cell* c, const char* v)
{
    if (!v || !*v) { /* an empty text is stored as Null */
        c->kind = 0;
        return;
    }
    c->kind = 3;
    /* The text is copied, since the source belongs to a statement or result that is reset or
       cleared before the journal is written. At most 255 bytes are kept. */
    snprintf(c->t, sizeof c->t, "%s", v);
}

static void cell_from_sqlite(cell* c, sqlite3_stmt* s, int k)
{
    /* Goes by the type of the stored value and not of the column, so one column can give a whole
       number in one row and a fraction in the next. The default branch takes what is left, text
       and blobs, as text. */
    switch (sqlite3_column_type(s, k)) {
    case SQLITE_INTEGER: cell_int(c, sqlite3_column_int64(s, k)); break;
    case SQLITE_FLOAT: cell_double(c, sqlite3_column_double(s, k)); break;
    case SQLITE_NULL: cell_null(c); break;
    default: cell_text(c, (const char*)sqlite3_column_text(s, k)); break;
    }
}

/* The server's values come as text; the journal's column types take them as the program binds them. */
static void cell_from_pq(cell* c, const PGresult* r, int row, int k)
{
    if (PQgetisnull(r, row, k))
        cell_null(c);
    else
        cell_text(c, PQgetvalue(r, row, k));
}

/* Texts are bound without a copy, so the cell has to stay in place and unchanged until the row
   that uses it has been stepped. */
static int bind_cell(sqlite3_stmt* s, int at, const cell* c)
{
    switch (c->kind) {
    case 1: return sqlite3_bind_int64(s, at, c->i);
    case 2: return sqlite3_bind_double(s, at, c->d);
    case 3: return sqlite3_bind_text(s, at, c->t, -1, SQLITE_STATIC);
    default: return sqlite3_bind_null(s, at);
    }
}

/* Prepares the insert: the fixed columns, then those of the rights read's columns (from its fourth
 * on, `names` with `count` of them) the journal has. */
static journal* journal_open(sqlite3* db, const char* const* names, int count)
{
    /* The zeroed memory matters: it gives no rights, no lines and a NULL lines pointer, which
       realloc treats as a first allocation. */
    journal* j = calloc(1, sizeof *j);
    j->db = db;
    /* One byte less than the buffer is offered, so the last byte stays the zero set by calloc and
       the name is terminated even if it was cut. */
    if (gethostname(j->computer, sizeof j->computer - 1) != 0)
        j->computer[0] = 0;
    char* sql = malloc(65536);
    int n = snprintf(sql, 65536, "insert into sys_jrn (");
    /* Field 0 is never the skipped one, so testing k is enough to put a comma before every name
       but the first. */
    for (int k = 0; k < J_FIXED; ++k)
        if (k != J_LINE_TOVAR)
            n += snprintf(sql + n, 65536 - n, "%s\"%s\"", k ? ", " : "", journal_names[k]);
    /* Asks the journal table for one column name at a time, so that a right which the journal has
       no column for is left out instead of making the insert fail to prepare. */
    sqlite3_stmt* columns = NULL;
    sqlite3_prepare_v2(db, "select 1 from pragma_table_info('sys_jrn') where name=?", -1, &columns, NULL);
    /* The first three columns of the rights table are passed over. The count is also bounded by
       MOST_RIGHTS, the size of rights_at and right_values. */
    for (int k = 3; k < count && j->rights < MOST_RIGHTS; ++k) {
        sqlite3_bind_text(columns, 1, names[k], -1, SQLITE_STATIC);
        const int has = sqlite3_step(columns) == SQLITE_ROW;
        sqlite3_reset(columns);
        if (!has)
            continue;
        /* Keeps the position in r.* beside the order of storing. If the journal has columns 3 and
           5 but not 4, rights_at becomes {3, 5} and the two rights are parameters 70 and 71 of the
           insert. */
        j->rights_at[j->rights++] = k;
        n += snprintf(sql + n, 65536 - n, ", \"%s\"", names[k]);
    }
    sqlite3_finalize(columns);
    n += snprintf(sql + n, 65536 - n, ") values (");
    /* One placeholder for each column named above: 69 fixed ones, which is J_FIXED less
       J_LINE_TOVAR, and then one for each stored right. */
    for (int k = 0; k < J_FIXED - 1 + j->rights; ++k)
        n += snprintf(sql + n, 65536 - n, "%s?", k ? ", " : "");
    snprintf(sql + n, 65536 - n, ")");
    /* The persistent flag tells SQLite that the statement will be kept and used many times; the
       same insert serves every document until the journal is closed. */
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &j->insert, NULL) != SQLITE_OK) {
        fprintf(stderr, "ceiling journal prepare: %s\n", sqlite3_errmsg(db));
        free(sql);
        free(j);
        return NULL;
    }
    free(sql);
    return j;
}

/* Frees what journal_open made and the line buffer. The database handle stays open, as it belongs
   to the caller. */
static void journal_close(journal* j)
{
    if (!j)
        return;
    sqlite3_finalize(j->insert);
    free(j->lines);
    free(j);
}

static cell* journal_line(journal* j, int k)
{
    if (k >= j->line_capacity) {
        j->line_capacity = (k + 1) * 2;
        j->lines = realloc(j->lines, sizeof(cell) * J_LINE_FIELDS * (size_t)j->line_capacity);
    }
    return j->lines + (size_t)k * J_LINE_FIELDS;
}

/* The parameter of a fixed column (the line's goods item is the row's J_TOVAR_NUMBER). */
static int journal_at(int k) { return k == J_LINE_TOVAR ? J_TOVAR_NUMBER + 1 : k < J_LINE_TOVAR ? k + 1 : k; }

/* How the document's header reads in a row: as read, with `changes` (pairs of column and value,
 * ending at -1) over it. */
static void bind_header(journal* j, const double* changes)
{
    /* SQLite numbers parameters from 1, so J_UTV, field 22, is parameter 23. Fields after
       J_LINE_TOVAR, which is 50, keep their own number because that field takes no parameter:
       J_TOVAR_NAME is both field 51 and parameter 51. */
    for (int k = 0; k < J_HEADER_FIELDS; ++k)
        bind_cell(j->insert, journal_at(J_NAKL_NUMBER + k), &j->header[k]);
    /* Runs after the loop above so that the changed values replace the ones read. The list may be
       NULL for no changes; otherwise it needs the closing -1, which is the only thing that ends
       the walk. Column numbers travel as doubles, which hold such small whole numbers exactly. */
    for (; changes && changes[0] >= 0; changes += 2) {
        /* utv is bound as a whole number; the other changed fields are amounts or rates and go as
           floating point. */
        if ((int)changes[0] == J_UTV)
            sqlite3_bind_int(j->insert, journal_at(J_UTV), (int)changes[1]);
        else
            sqlite3_bind_double(j->insert, journal_at((int)changes[0]), changes[1]);
    }
}

static int journal_step(journal* j)
{
    /* Resetting makes the insert ready for the next row but keeps its bindings, and the whole
       scheme rests on that: a row has to bind only the values that differ from the row before. */
    const int rc = sqlite3_step(j->insert);
    sqlite3_reset(j->insert);
    return rc == SQLITE_DONE ? 0 : -1;
}

/* Writes the rows of a document in a transaction of the journal's own: a row a line under
 * `line_operation` with the header as `line_header` changes it and the balance `line_saldo`,
 * then the document's row under `operation` with the header as `header` changes it and the
 * balance `saldo`. The header, user and rights cells and the lines were read before. */
static int journal_write(journal* j, const char* line_operation, const double* line_header, double line_saldo, double line_saldo_dol,
                         const char* operation, const double* header, double saldo, double saldo_dol)
{
    sqlite3_stmt* s = j->insert;
    char now[32];
    now_text(now, sizeof now);
    /* Takes the journal's write lock at once, so a busy journal is found out here, before any row
       is inserted. */
    if (sqlite3_exec(j->db, "BEGIN IMMEDIATE", NULL, NULL, NULL) != SQLITE_OK)
        return -1;
    /* what every row of the document shares */
    sqlite3_bind_text(s, journal_at(J_DATE_OPER_CLIENT), now, -1, SQLITE_TRANSIENT);
    if (j->computer[0])
        sqlite3_bind_text(s, journal_at(J_COMP_NUMBER), j->computer, -1, SQLITE_STATIC);
    else
        sqlite3_bind_null(s, journal_at(J_COMP_NUMBER));
    sqlite3_bind_int(s, journal_at(J_USER_NUMBER), j->user_number);
    for (int k = 0; k < J_SWITCHES + 1; ++k)
        bind_cell(s, journal_at(J_USER_NAME + k), &j->user[k]);
    /* The rights follow the 69 fixed parameters, so the first one is parameter 70, which equals
       J_FIXED. */
    for (int k = 0; k < j->rights; ++k)
        bind_cell(s, J_FIXED + k, &j->right_values[k]);
    const int header_names = J_HEADER_FIELDS;
    bind_cell(s, journal_at(J_ACT_PASS), &j->header[header_names + 3]);

    /* the lines' rows */
    sqlite3_bind_text(s, journal_at(J_NAME_OPER), line_operation, -1, SQLITE_STATIC);
    sqlite3_bind_null(s, journal_at(J_POINT1_NAME));
    sqlite3_bind_null(s, journal_at(J_POINT2_NAME));
    sqlite3_bind_null(s, journal_at(J_ARTICL_NAME));
    sqlite3_bind_double(s, journal_at(J_CLI_SALDO), line_saldo);
    sqlite3_bind_double(s, journal_at(J_CLI_SALDO_DOL), line_saldo_dol);
    bind_header(j, line_header);
    for (int l = 0; l < j->line_count; ++l) {
        const cell* line = journal_line(j, l);
        /* The line's J_LINE_TOVAR cell lands on the parameter of J_TOVAR_NUMBER, so a line row
           carries its own goods item there. */
        for (int k = 0; k < J_LINE_FIELDS; ++k)
            bind_cell(s, journal_at(J_LIST_NUMBER + k), &line[k]);
        if (journal_step(j))
            goto failed;
    }
    /* the document's row */
    sqlite3_bind_text(s, journal_at(J_NAME_OPER), operation, -1, SQLITE_STATIC);
    bind_cell(s, journal_at(J_POINT1_NAME), &j->header[header_names + 0]);
    bind_cell(s, journal_at(J_POINT2_NAME), &j->header[header_names + 1]);
    bind_cell(s, journal_at(J_ARTICL_NAME), &j->header[header_names + 2]);
    sqlite3_bind_double(s, journal_at(J_CLI_SALDO), saldo);
    sqlite3_bind_double(s, journal_at(J_CLI_SALDO_DOL), saldo_dol);
    /* Binds every header field afresh before applying its own changes, so nothing that line_header
       changed leaks into this row. */
    bind_header(j, header);
    /* The document's row has no goods item and stores 0 for it. The loop below must skip
       J_LINE_TOVAR, which shares this parameter and would turn the 0 into Null. */
    sqlite3_bind_int(s, journal_at(J_TOVAR_NUMBER), 0);
    for (int k = 0; k < J_LINE_FIELDS; ++k)
        if (J_LIST_NUMBER + k != J_LINE_TOVAR)
            sqlite3_bind_null(s, journal_at(J_LIST_NUMBER + k));
    sqlite3_bind_null(s, journal_at(J_TOVAR_NAME));
    if (journal_step(j))
        goto failed;
    if (sqlite3_exec(j->db, "COMMIT", NULL, NULL, NULL) != SQLITE_OK)
        goto failed;
    return 0;
failed:
    /* The message is printed before the ROLLBACK, because that call would replace the error kept
       by the connection. Either all rows of the document reach the journal or none. */
    fprintf(stderr, "ceiling journal: %s\n", sqlite3_errmsg(j->db));
    sqlite3_exec(j->db, "ROLLBACK", NULL, NULL, NULL);
    return -1;
}

/* The user's name, switches and rights from a row of the user read. */
static void journal_user_sqlite(journal* j, sqlite3_stmt* s, int user)
{
    j->user_number = user;
    for (int k = 0; k < J_SWITCHES + 1; ++k)
        cell_from_sqlite(&j->user[k], s, k);
    for (int k = 0; k < j->rights; ++k) {
        /* rights_at counts from the first column of r.*, so the eight columns of the name and the
           switches are added: a right at position 3 is read from column 11. */
        cell_from_sqlite(&j->right_values[k], s, J_SWITCHES + 1 + j->rights_at[k]);
        /* A right that is Null, also because the user has no rights row at the department, is
           journaled as 0. */
        if (j->right_values[k].kind == 0)
            cell_int(&j->right_values[k], 0);
    }
}

static void journal_user_pq(journal* j, const PGresult* r, int user)
{
    j->user_number = user;
    for (int k = 0; k < J_SWITCHES + 1; ++k)
        cell_from_pq(&j->user[k], r, 0, k);
    for (int k = 0; k < j->rights; ++k) {
        /* The same offsets as in the file database's reader, since both engines run the same
           select; here the values come as text. */
        cell_from_pq(&j->right_values[k], r, 0, J_SWITCHES + 1 + j->rights_at[k]);
        if (j->right_values[k].kind == 0)
            cell_int(&j->right_values[k], 0);
    }
}

/* The number a cell holds (0 for none). */
static double cell_number(const cell* c)
{
    /* Balances read from the server are text cells, so they are parsed here; a Null balance counts
       as 0. */
    return c->kind == 1 ? (double)c->i : c->kind == 2 ? c->d : c->kind == 3 ? strtod(c->t, NULL) : 0;
}

/* An approval's rows: the lines' with the header approved and the balance before, the
 * document's with the header's totals and the balance after. */
static int journal_approved(journal* j, double cost, double cost_dol, double total, double total_dol)
{
    /* These are the balances from before the approval, as the header was read ahead of the update.
       With a balance of 500 and a total of 120, the line rows show 500 and the document's row 380. */
    const double saldo = cell_number(&j->header[J_HEADER_FIELDS + 4]);
    const double saldo_dol = cell_number(&j->header[J_HEADER_FIELDS + 5]);
    const double lines[] = {J_UTV, 1, -1};
    /* The header cells were read before the update, so the values that the approval wrote to the
       header are repeated here. This list and the approve statements of both engines have to
       change together. */
    const double document[] = {J_UTV, 1, J_SYS_KURS, 1, J_SUM_OPT, cost, J_SUM_OPT_DOL, cost_dol, J_SUM_ROZN, total, J_SUM_DOL, total_dol,
                               J_SUM_VZR, total, J_SUM_VZR_DOL, total_dol, -1};
    return journal_write(j, "Document Approve", lines, saldo, saldo_dol, "Document Approved", document, saldo - total, saldo_dol - total_dol);
}

/* A roll-back's rows: the lines' with the header as it was and no balance, the document's with
 * the header opened and the balance after. */
static int journal_rolled_back(journal* j, double total, double total_dol)
{
    const double saldo = cell_number(&j->header[J_HEADER_FIELDS + 4]);
    const double saldo_dol = cell_number(&j->header[J_HEADER_FIELDS + 5]);
    /* With NULL as the line rows' changes, these still show the header as approved; only the
       document's row shows it opened, with the amounts cleared. Total is added back to the balance
       read before the roll-back: 380 and 120 give 500. */
    const double document[] = {J_UTV, 0, J_SUM_OPT, 0, J_SUM_OPT_DOL, 0, J_SUM_VZR, 0, J_SUM_VZR_DOL, 0, -1};
    return journal_write(j, "Document RollBack", NULL, 0, 0, "Document RollBacked", document, saldo + total, saldo_dol + total_dol);
}

/* ---- the file database ---- */

/* The journal's reads of the document: its header with the parties and the article, and the
 * user with the rights at the department. */
static int sqlite_journal_reads(sqlite3_stmt* header, sqlite3_stmt* user_read, journal* j, int doc, int user)
{
    sqlite3_bind_int(header, 1, doc);
    /* A missing document is an error for the caller. The statement is reset on this path too, as
       an unfinished read would stay open on the connection. */
    if (sqlite3_step(header) != SQLITE_ROW) {
        sqlite3_reset(header);
        return -1;
    }
    for (int k = 0; k < J_HEADER_FIELDS + 6; ++k)
        cell_from_sqlite(&j->header[k], header, k);
    sqlite3_reset(header);
    /* The department comes from the header just read, whose third cell is point1_number. It has to
       be a whole number cell, since the member i is taken without looking at the kind. In this
       select the department is the first parameter and the user the second. */
    sqlite3_bind_int64(user_read, 1, j->header[J_POINT1_NUMBER - J_NAKL_NUMBER].i);
    sqlite3_bind_int(user_read, 2, user);
    if (sqlite3_step(user_read) == SQLITE_ROW)
        journal_user_sqlite(j, user_read, user);
    sqlite3_reset(user_read);
    return 0;
}

/* The document's lines as the journal copies them. */
static void sqlite_journal_lines(sqlite3_stmt* s, journal* j, int doc)
{
    /* Only the count starts again; the buffer and its capacity are reused from the documents
       before. */
    j->line_count = 0;
    sqlite3_bind_int(s, 1, doc);
    while (sqlite3_step(s) == SQLITE_ROW) {
        cell* line = journal_line(j, j->line_count++);
        for (int k = 0; k < J_LINE_FIELDS; ++k)
            cell_from_sqlite(&line[k], s, k);
    }
    sqlite3_reset(s);
}


enum {
    /* Each name is the index of its statement in the array built by ceiling_sqlite_open, so both
       must list them in the same order. */
    S_HEADER, S_RIGHT, S_PERIOD, S_LINES, S_OLDEST, S_TAKE, S_ISSUE, S_BATCH, S_LINE, S_APPROVE, S_BALANCE,
    S_R_HEADER, S_R_INCOMING, S_R_BATCHES, S_R_DELETE, S_R_OPEN, S_R_BALANCE, S_J_HEADER, S_J_LINES, S_J_USER, S_COUNT
};

struct ceiling_sqlite {
    sqlite3* db;
    journal* j;
    sqlite3_stmt* s[S_COUNT];
    int doc_type;
    /* Working space of one approval, overwritten by the next. */
    line lines[MOST_LINES];
};

/* Reports, undoes the transaction and returns -1, so that callers can return its result directly.
   The message is read before the ROLLBACK replaces it. When a check refused the document and no
   SQL failed, it is `what` that tells the reason. */
static int sqlite_failed(ceiling_sqlite* c, const char* what)
{
    fprintf(stderr, "ceiling (sqlite) %s: %s\n", what, sqlite3_errmsg(c->db));
    sqlite3_exec(c->db, "ROLLBACK", NULL, NULL, NULL);
    return -1;
}

/* Steps a statement that returns no rows and resets it. */
static int sqlite_run(ceiling_sqlite* c, int k)
{
    /* The result is taken from the step and the reset follows in either case, which leaves the
       statement ready for its next use with its bindings kept. */
    const int rc = sqlite3_step(c->s[k]);
    sqlite3_reset(c->s[k]);
    return rc == SQLITE_DONE ? 0 : -1;
}

/* Moves the client's balance by statement k and commits. */
static int sqlite_balance_and_commit(ceiling_sqlite* c, int k, double total, double total_dol, const char* now, int client)
{
    /* Both balance statements take the same four parameters; the sign is in their SQL, where an
       approval subtracts and a roll-back adds. The client's row is written last before the commit. */
    sqlite3_bind_double(c->s[k], 1, total);
    sqlite3_bind_double(c->s[k], 2, total_dol);
    sqlite3_bind_text(c->s[k], 3, now, -1, SQLITE_STATIC);
    sqlite3_bind_int(c->s[k], 4, client);
    if (sqlite_run(c, k))
        return sqlite_failed(c, "balance");
    if (sqlite3_exec(c->db, "COMMIT", NULL, NULL, NULL) != SQLITE_OK)
        return sqlite_failed(c, "commit");
    return 0;
}

ceiling_sqlite* ceiling_sqlite_open(sqlite3* db, const char* right_column, const char* receipt_rows, int doc_type, sqlite3* journal_db)
{
    char right[512], oldest[1024];
    /* The column name becomes part of the SQL, as a parameter can stand for a value but not for a
       column. The department is the first parameter and the user the second. */
    snprintf(right, sizeof right,
             "select r.\"%s\", u.days_backward, u.days_forward from \"user\" u inner join user_rights r on r.user_number=u.user_number"
             " and r.point_number=? where u.user_number=?",
             right_column);
    /* receipt_rows is a ready SQL condition over jrn and list that picks the rows counting as
       receipts. Among these, the incoming line with the earliest date_move and stock left is
       chosen, and list_number settles equal dates, so the choice is the same each time. */
    snprintf(oldest, sizeof oldest,
             "select list.list_number, list.nakl_number, list.kol_current, list.cena_opt, list.cena_opt_dol from jrn inner join list on"
             " list.list_number=jrn.list_number where jrn.reestr_number=? and %s and list.kol_current>0 order by jrn.date_move, jrn.list_number limit 1",
             receipt_rows);
    const char* sql[S_COUNT] = {
        "select point1_number, point2_number, utv, kurs, date_utv from nakl where nakl_number=?",
        right,
        "select date_utv from nakl where point1_number=? and check_point=2 order by date_utv desc limit 1",
        "select l.list_number, l.reestr_number, l.kol, l.cena_rozn, l.cena_dol, r.kol from list l inner join reestr r on"
        " r.reestr_number=l.reestr_number where l.nakl_number=? order by l.list_number",
        oldest,
        "update list set kol_current=? where list_number=?",
        "insert into jrn (reestr_number, reestr2_number, nakl_number, list_number, nakl_prih_number, list_prih_number, nakl_type, rash_prih,"
        " kol, date_move, cena_opt, cena_opt_dol, cena_rozn, cena_dol, kurs, fiscal_document, serial_number)"
        " values (?, 0, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, 0, 0, '')",
        "update reestr set kol=?, last_edit_date=? where reestr_number=?",
        "update list set new_rest=?, cena_opt=?, cena_opt_dol=?, cena_zak=?, cena_zak_dol=? where list_number=?",
        "update nakl set utv=1, fiscal_document=0, user_number=?, sys_kurs=1, sum_opt=?, sum_opt_dol=?, sum_rozn=?, sum_dol=?, sum_vzr=?,"
        " sum_vzr_dol=?, sum_opl=?, sum_opl_dol=? where nakl_number=?",
        "update point set saldo=saldo-?, saldo_dol=saldo_dol-?, last_edit_date=? where point_number=?",
        "select point2_number, sum_vzr, sum_vzr_dol, utv from nakl where nakl_number=?",
        "update list set kol_current=list.kol_current+j.k from (select list_prih_number as n, sum(kol) as k from jrn where nakl_number=?"
        " and rash_prih=0 group by list_prih_number) j where list.list_number=j.n",
        "update reestr set kol=reestr.kol+j.k, last_edit_date=? from (select reestr_number as n, sum(kol) as k from jrn where nakl_number=?"
        " and rash_prih=0 group by reestr_number) j where reestr.reestr_number=j.n",
        "delete from jrn where nakl_number=? and rash_prih=0",
        "update nakl set utv=0, sum_opt=0, sum_opt_dol=0 where nakl_number=?",
        "update point set saldo=saldo+?, saldo_dol=saldo_dol+?, last_edit_date=? where point_number=?",
        J_HEADER_SELECT "?",
        J_LINES_SELECT "? order by l.list_number",
        J_USER_SELECT "? where u.user_number=?",
    };
    /* Zeroed so that ceiling_sqlite_close can be called on a handle that is only partly open:
       finalizing a NULL statement does nothing, and journal_close accepts NULL. */
    ceiling_sqlite* c = calloc(1, sizeof *c);
    c->db = db;
    c->doc_type = doc_type;
    for (int k = 0; k < S_COUNT; ++k) {
        if (sqlite3_prepare_v3(db, sql[k], -1, SQLITE_PREPARE_PERSISTENT, &c->s[k], NULL) != SQLITE_OK) {
            fprintf(stderr, "ceiling (sqlite) prepare: %s\n%s\n", sqlite3_errmsg(db), sql[k]);
            ceiling_sqlite_close(c);
            return NULL;
        }
    }
    if (journal_db) {
        /* Reads no rows; it is prepared only to learn the column names of the rights table, in the
           order in which r.* will return them. */
        sqlite3_stmt* rights = NULL;
        if (sqlite3_prepare_v2(db, "select * from user_rights limit 0", -1, &rights, NULL) != SQLITE_OK) {
            ceiling_sqlite_close(c);
            return NULL;
        }
        const char* names[MOST_RIGHTS];
        const int count = sqlite3_column_count(rights) < MOST_RIGHTS ? sqlite3_column_count(rights) : MOST_RIGHTS;
        for (int k = 0; k < count; ++k)
            names[k] = sqlite3_column_name(rights, k);
        /* The names belong to the rights statement, so it is finalized only after journal_open has
           put them into its SQL. */
        c->j = journal_open(journal_db, names, count);
        sqlite3_finalize(rights);
        if (!c->j) {
            ceiling_sqlite_close(c);
            return NULL;
        }
    }
    return c;
}

/* Accepts NULL and partly opened handles. Neither database is closed, as both belong to the
   caller. */
void ceiling_sqlite_close(ceiling_sqlite* c)
{
    if (!c)
        return;
    for (int k = 0; k < S_COUNT; ++k)
        sqlite3_finalize(c->s[k]);
    journal_close(c->j);
    free(c);
}

int ceiling_sqlite_approve(ceiling_sqlite* c, int doc, int user)
{
    sqlite3_stmt** s = c->s;
    char now[32];
    now_text(now, sizeof now);
    /* Takes the write lock before the first read, so what the checks see cannot be changed by
       another connection before the writes, and the transaction never has to upgrade from reading
       to writing. */
    if (sqlite3_exec(c->db, "BEGIN IMMEDIATE", NULL, NULL, NULL) != SQLITE_OK)
        return sqlite_failed(c, "begin");

    sqlite3_bind_int(s[S_HEADER], 1, doc);
    /* Column 2 is utv: a document that is missing or already approved is refused, which keeps
       stock and balance from being moved twice. */
    if (sqlite3_step(s[S_HEADER]) != SQLITE_ROW || sqlite3_column_int(s[S_HEADER], 2) != 0) {
        sqlite3_reset(s[S_HEADER]);
        return sqlite_failed(c, "header");
    }
    const int department = sqlite3_column_int(s[S_HEADER], 0);
    const int client = sqlite3_column_int(s[S_HEADER], 1);
    char date[32];
    /* Copied before the reset, because the column's text is valid only while the statement stands
       on its row. */
    snprintf(date, sizeof date, "%s", (const char*)sqlite3_column_text(s[S_HEADER], 4));
    sqlite3_reset(s[S_HEADER]);
    /* The journal's header has to be read before the approval changes it: the line rows need the
       old balance, and the new values are laid over it later. */
    if (c->j && sqlite_journal_reads(s[S_J_HEADER], s[S_J_USER], c->j, doc, user))
        return sqlite_failed(c, "journal's header");

    sqlite3_bind_int(s[S_RIGHT], 1, department);
    sqlite3_bind_int(s[S_RIGHT], 2, user);
    const int allowed = sqlite3_step(s[S_RIGHT]) == SQLITE_ROW && sqlite3_column_int(s[S_RIGHT], 0) != 0;
    sqlite3_reset(s[S_RIGHT]);
    if (!allowed)
        return sqlite_failed(c, "right");

    sqlite3_bind_int(s[S_PERIOD], 1, department);
    /* The period is closed up to the latest date_utv of the department's documents with
       check_point 2. An equal date is closed too, and a department with no such document has no
       limit. The dates are compared as text, which needs one layout with the year first. */
    const int closed = sqlite3_step(s[S_PERIOD]) == SQLITE_ROW && strcmp((const char*)sqlite3_column_text(s[S_PERIOD], 0), date) >= 0;
    sqlite3_reset(s[S_PERIOD]);
    if (closed)
        return sqlite_failed(c, "closed period");

    int n = 0;
    sqlite3_bind_int(s[S_LINES], 1, doc);
    /* The count is tested before the step, so a row is never written past the end of the array. */
    while (n < MOST_LINES && sqlite3_step(s[S_LINES]) == SQLITE_ROW) {
        line* l = &c->lines[n++];
        l->list_number = sqlite3_column_int(s[S_LINES], 0);
        l->reestr_number = sqlite3_column_int(s[S_LINES], 1);
        l->kol = sqlite3_column_double(s[S_LINES], 2);
        l->cena_rozn = sqlite3_column_double(s[S_LINES], 3);
        l->cena_dol = sqlite3_column_double(s[S_LINES], 4);
        l->held = sqlite3_column_double(s[S_LINES], 5);
    }
    sqlite3_reset(s[S_LINES]);

    double total = 0, total_dol = 0, cost = 0, cost_dol = 0;
    for (int k = 0; k < n; ++k) {
        line* l = &c->lines[k];
        /* The lines are all in memory by now, and each one is handled completely before the next:
           choose the incoming line, lower it, write the issue row, lower the batch, and put cost
           and remainder on the line. */
        sqlite3_bind_int(s[S_OLDEST], 1, l->reestr_number);
        /* A batch with no receipt that has stock left stops the whole approval, and the ROLLBACK
           also undoes the lines handled before it. */
        if (sqlite3_step(s[S_OLDEST]) != SQLITE_ROW) {
            sqlite3_reset(s[S_OLDEST]);
            return sqlite_failed(c, "incoming line");
        }
        l->in_list = sqlite3_column_int(s[S_OLDEST], 0);
        l->in_nakl = sqlite3_column_int(s[S_OLDEST], 1);
        l->in_current = sqlite3_column_double(s[S_OLDEST], 2);
        l->in_opt = sqlite3_column_double(s[S_OLDEST], 3);
        l->in_opt_dol = sqlite3_column_double(s[S_OLDEST], 4);
        sqlite3_reset(s[S_OLDEST]);

        /* The whole quantity comes from this one incoming line: with 10 left on it and 3 issued, 7
           is stored. */
        sqlite3_bind_double(s[S_TAKE], 1, l->in_current - l->kol);
        sqlite3_bind_int(s[S_TAKE], 2, l->in_list);
        if (sqlite_run(c, S_TAKE))
            return sqlite_failed(c, "incoming line written");

        /* The issue row links the document's line to the incoming line and the quantity taken,
           which is all the roll-back goes by. It carries the document's date as date_move, not the
           current time. */
        sqlite3_stmt* i = s[S_ISSUE];
        sqlite3_bind_int(i, 1, l->reestr_number);
        sqlite3_bind_int(i, 2, doc);
        sqlite3_bind_int(i, 3, l->list_number);
        sqlite3_bind_int(i, 4, l->in_nakl);
        sqlite3_bind_int(i, 5, l->in_list);
        sqlite3_bind_int(i, 6, c->doc_type);
        sqlite3_bind_double(i, 7, l->kol);
        sqlite3_bind_text(i, 8, date, -1, SQLITE_STATIC);
        sqlite3_bind_double(i, 9, l->in_opt);
        sqlite3_bind_double(i, 10, l->in_opt_dol);
        sqlite3_bind_double(i, 11, l->cena_rozn);
        sqlite3_bind_double(i, 12, l->cena_dol);
        if (sqlite_run(c, S_ISSUE))
            return sqlite_failed(c, "issue row");

        /* The batch gets the quantity read with the lines less what is issued, as a finished value
           and not as a subtraction in SQL. */
        sqlite3_bind_double(s[S_BATCH], 1, l->held - l->kol);
        sqlite3_bind_text(s[S_BATCH], 2, now, -1, SQLITE_STATIC);
        sqlite3_bind_int(s[S_BATCH], 3, l->reestr_number);
        if (sqlite_run(c, S_BATCH))
            return sqlite_failed(c, "batch");

        sqlite3_bind_double(s[S_LINE], 1, l->held - l->kol);
        sqlite3_bind_double(s[S_LINE], 2, l->in_opt);
        sqlite3_bind_double(s[S_LINE], 3, l->in_opt_dol);
        /* The incoming line's costs are bound twice, since the statement writes them to cena_opt
           and cena_zak alike. */
        sqlite3_bind_double(s[S_LINE], 4, l->in_opt);
        sqlite3_bind_double(s[S_LINE], 5, l->in_opt_dol);
        sqlite3_bind_int(s[S_LINE], 6, l->list_number);
        if (sqlite_run(c, S_LINE))
            return sqlite_failed(c, "line");

        /* total is at the selling price and moves the client's balance; cost is at the incoming
           price and goes to the header only. For 3 pieces sold at 40 and bought at 25, total grows
           by 120 and cost by 75. */
        total += l->kol * l->cena_rozn;
        total_dol += l->kol * l->cena_dol;
        cost += l->kol * l->in_opt;
        cost_dol += l->kol * l->in_opt_dol;
    }

    sqlite3_stmt* a = s[S_APPROVE];
    sqlite3_bind_int(a, 1, user);
    /* In the order of parameters 2 to 9: sum_opt and sum_opt_dol take the cost, while sum_rozn,
       sum_vzr and sum_opl with their _dol partners all take the total. */
    const double sums[] = {cost, cost_dol, total, total_dol, total, total_dol, total, total_dol};
    for (int k = 0; k < 8; ++k)
        sqlite3_bind_double(a, 2 + k, sums[k]);
    sqlite3_bind_int(a, 10, doc);
    if (sqlite_run(c, S_APPROVE))
        return sqlite_failed(c, "header written");
    /* Read after the lines were written and before the commit, so the journal shows the costs and
       remainders this approval gave them. */
    if (c->j)
        sqlite_journal_lines(s[S_J_LINES], c->j, doc);

    if (sqlite_balance_and_commit(c, S_BALANCE, total, total_dol, now, client))
        return -1;
    /* The document is committed by now, so -1 from the journal does not mean that it stayed open;
       the journal's own transaction cannot undo it. */
    return c->j ? journal_approved(c->j, cost, cost_dol, total, total_dol) : 0;
}

int ceiling_sqlite_rollback(ceiling_sqlite* c, int doc, int user)
{
    sqlite3_stmt** s = c->s;
    char now[32];
    now_text(now, sizeof now);
    if (sqlite3_exec(c->db, "BEGIN IMMEDIATE", NULL, NULL, NULL) != SQLITE_OK)
        return sqlite_failed(c, "begin");
    /* Only a document with utv set goes on. The user is needed for the journal rows alone. */
    sqlite3_bind_int(s[S_R_HEADER], 1, doc);
    if (sqlite3_step(s[S_R_HEADER]) != SQLITE_ROW || sqlite3_column_int(s[S_R_HEADER], 3) == 0) {
        sqlite3_reset(s[S_R_HEADER]);
        return sqlite_failed(c, "header");
    }
    const int client = sqlite3_column_int(s[S_R_HEADER], 0);
    /* The amount to give back is the sum_vzr that the approval stored in the header, so the
       balance moves by exactly the recorded sum and nothing is computed again from the lines. */
    const double total = sqlite3_column_double(s[S_R_HEADER], 1);
    const double total_dol = sqlite3_column_double(s[S_R_HEADER], 2);
    sqlite3_reset(s[S_R_HEADER]);
    /* Read before the writes below, so that the journal's line rows can show the document as it
       stood while approved. */
    if (c->j) {
        if (sqlite_journal_reads(s[S_J_HEADER], s[S_J_USER], c->j, doc, user))
            return sqlite_failed(c, "journal's header");
        sqlite_journal_lines(s[S_J_LINES], c->j, doc);
    }

    /* Returns the goods by summing the issue rows for each incoming line: issues of 3 and 2 from
       one line add 5 to it. This and the batches' update read the issue rows, so both must run
       before these are deleted. */
    sqlite3_bind_int(s[S_R_INCOMING], 1, doc);
    if (sqlite_run(c, S_R_INCOMING))
        return sqlite_failed(c, "incoming lines");
    sqlite3_bind_text(s[S_R_BATCHES], 1, now, -1, SQLITE_STATIC);
    sqlite3_bind_int(s[S_R_BATCHES], 2, doc);
    if (sqlite_run(c, S_R_BATCHES))
        return sqlite_failed(c, "batches");
    sqlite3_bind_int(s[S_R_DELETE], 1, doc);
    if (sqlite_run(c, S_R_DELETE))
        return sqlite_failed(c, "issue rows");
    sqlite3_bind_int(s[S_R_OPEN], 1, doc);
    if (sqlite_run(c, S_R_OPEN))
        return sqlite_failed(c, "header written");
    if (sqlite_balance_and_commit(c, S_R_BALANCE, total, total_dol, now, client))
        return -1;
    return c->j ? journal_rolled_back(c->j, total, total_dol) : 0;
}

/* ---- the server ---- */

/* On the server the statements of a document go in libpq's pipeline mode, in two round trips
 * each way: what the document's checks read (with its rows locked), then every write and the
 * commit. The reads name the document only, so that nothing waits on an answer in between. */

enum {
    /* Indexes into the statement array of ceiling_pq_open and also the numbers in the prepared
       names. There is no separate statement for the oldest incoming line, as P_LINES brings it
       along. */
    P_HEADER, P_RIGHT, P_PERIOD, P_LINES, P_TAKE, P_ISSUE, P_BATCH, P_LINE, P_APPROVE, P_BALANCE,
    P_R_HEADER, P_R_INCOMING, P_R_BATCHES, P_R_DELETE, P_R_OPEN, P_R_BALANCE, P_J_HEADER, P_J_LINES, P_J_USER, P_COUNT
};

/* Most statements a round trip sends. */
#define MOST_SENT 8

struct ceiling_pq {
    PGconn* conn;
    journal* j;
    int doc_type;
    line lines[MOST_LINES];
    /* Answers of the latest round trip in the order in which the statements were queued, so
       callers find them by position. */
    PGresult* results[MOST_SENT];
    int sent;
};

static const char* pq_name(int k)
{
    /* Each statement has its own buffer, so a returned name stays valid. P_LINES, which is 3,
       gives "ceiling_3", the same text when it is prepared and when it is sent. */
    static char names[P_COUNT][24];
    snprintf(names[k], sizeof names[k], "ceiling_%d", k);
    return names[k];
}

/* Frees the answers and starts the count again. It has to run before new statements are queued, or
   their answers would be expected behind the old ones; text taken from an answer must be copied
   before this. */
static void pq_clear_results(ceiling_pq* c)
{
    for (int k = 0; k < c->sent; ++k)
        PQclear(c->results[k]);
    memset(c->results, 0, sizeof c->results);
    c->sent = 0;
}

/* Queues a prepared statement, or a command without parameters (k < 0), for the next round trip. */
static void pq_send(ceiling_pq* c, int k, int n, const char* const* values)
{
    /* Plain commands also go through the call with parameters, because libpq refuses PQsendQuery
       in pipeline mode. */
    if (k < 0)
        PQsendQueryParams(c->conn, values[0], 0, NULL, NULL, NULL, NULL, 0);
    else
        PQsendQueryPrepared(c->conn, pq_name(k), n, values, NULL, NULL, 0);
    ++c->sent;
}

static void pq_send_command(ceiling_pq* c, const char* sql)
{
    const char* text[] = {sql};
    pq_send(c, -1, 0, text);
}

static int pq_done(const PGresult* r)
{
    const ExecStatusType st = PQresultStatus(r);
    return st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
}

/* Sends what was queued and reads every answer (one round trip); 0 when every statement
 * succeeded. The answers stay in c->results until the next round trip. */
static int pq_round_trip(ceiling_pq* c)
{
    /* The sync ends the batch and flushes it to the server; it is also the point where the server
       takes up work again after a failed statement. */
    if (PQpipelineSync(c->conn) != 1)
        return -1;
    int failed = 0;
    /* Reading goes on after a failure, as every queued statement still has an answer, and leaving
       one unread would shift all later answers by a place. */
    for (int k = 0; k < c->sent; ++k) {
        /* after a failure the server skips the rest up to the sync, answering each as aborted */
        c->results[k] = PQgetResult(c->conn);
        if (!c->results[k])
            return -1;
        if (!pq_done(c->results[k]))
            failed = 1;
        /* each statement's answer ends with a null one */
        for (PGresult* r; (r = PQgetResult(c->conn));)
            PQclear(r);
    }
    /* The sync has an answer of its own, which is not followed by a null one as those of the
       statements are. Reading it leaves the connection ready for the next batch. */
    PGresult* sync = PQgetResult(c->conn);
    if (PQresultStatus(sync) != PGRES_PIPELINE_SYNC)
        failed = 1;
    PQclear(sync);
    return failed ? -1 : 0;
}

/* The counterpart of sqlite_failed. The old answers are cleared first so that the ROLLBACK starts
   at position 0, and it goes in a trip of its own because after a failed statement the server
   still holds the transaction open. Every pointer into the answers is invalid afterwards. */
static int pq_failed(ceiling_pq* c, const char* what)
{
    fprintf(stderr, "ceiling (postgresql) %s: %s\n", what, PQerrorMessage(c->conn));
    pq_clear_results(c);
    pq_send_command(c, "ROLLBACK");
    pq_round_trip(c);
    pq_clear_results(c);
    return -1;
}

ceiling_pq* ceiling_pq_open(PGconn* conn, const char* right_column, const char* receipt_rows, int doc_type, sqlite3* journal_db)
{
    char right[512], lines[2048];
    snprintf(right, sizeof right,
             "select r.\"%s\", u.days_backward, u.days_forward from nakl n inner join user_rights r on r.point_number=n.point1_number"
             " inner join \"user\" u on u.user_number=r.user_number where n.nakl_number=$1 and u.user_number=$2",
             right_column);
    /* Each line with its batch (locked) and its batch's oldest incoming line holding stock
     * (locked), in one read. */
    snprintf(lines, sizeof lines,
             "select l.list_number, l.reestr_number, l.kol, l.cena_rozn, l.cena_dol, r.kol, i.list_number, i.nakl_number, i.kol_current,"
             " i.cena_opt, i.cena_opt_dol from list l inner join reestr r on r.reestr_number=l.reestr_number cross join lateral"
             " (select list.list_number, list.nakl_number, list.kol_current, list.cena_opt, list.cena_opt_dol from jrn inner join list on"
             " list.list_number=jrn.list_number where jrn.reestr_number=l.reestr_number and %s and list.kol_current>0"
             " order by jrn.date_move, jrn.list_number limit 1 for update of list) i"
             " where l.nakl_number=$1 order by l.reestr_number for update of r",
             receipt_rows);
    /* In the order of the P_ names. The writes take arrays, so one statement covers every line of
       a document whatever their number; unnest turns the arrays back into rows, matching their
       elements by position. Quantities are subtracted from the stored columns, which the first
       trip has locked. */
    const char* sql[P_COUNT] = {
        "select point1_number, point2_number, utv, kurs, date_utv from nakl where nakl_number=$1 for update",
        right,
        "select date_utv from nakl where point1_number=(select point1_number from nakl where nakl_number=$1) and check_point=2"
        " order by date_utv desc limit 1",
        lines,
        "update list set kol_current=list.kol_current-v.k from unnest($1::int[], $2::float8[]) v(n, k) where list.list_number=v.n",
        "insert into jrn (reestr_number, reestr2_number, nakl_number, list_number, nakl_prih_number, list_prih_number, nakl_type, rash_prih,"
        " kol, date_move, cena_opt, cena_opt_dol, cena_rozn, cena_dol, kurs, fiscal_document, serial_number)"
        " select v.r, 0, $1, v.l, v.pn, v.pl, $2, 0, v.k, $3, v.o, v.od, v.p, v.pd, 0, 0, ''"
        " from unnest($4::int[], $5::int[], $6::int[], $7::int[], $8::float8[], $9::float8[], $10::float8[], $11::float8[], $12::float8[])"
        " v(r, l, pn, pl, k, o, od, p, pd)",
        "update reestr set kol=reestr.kol-v.k, last_edit_date=localtimestamp(0) from unnest($1::int[], $2::float8[]) v(n, k)"
        " where reestr.reestr_number=v.n",
        "update list set new_rest=v.r, cena_opt=v.o, cena_opt_dol=v.od, cena_zak=v.o, cena_zak_dol=v.od"
        " from unnest($1::int[], $2::float8[], $3::float8[], $4::float8[]) v(n, r, o, od) where list.list_number=v.n",
        "update nakl set utv=1, fiscal_document=0, user_number=$1, sys_kurs=1, sum_opt=$2, sum_opt_dol=$3, sum_rozn=$4, sum_dol=$5,"
        " sum_vzr=$6, sum_vzr_dol=$7, sum_opl=$8, sum_opl_dol=$9 where nakl_number=$10",
        "update point set saldo=saldo-$1, saldo_dol=saldo_dol-$2, last_edit_date=localtimestamp(0) where point_number=$3",
        "select point2_number, sum_vzr, sum_vzr_dol, utv from nakl where nakl_number=$1 for update",
        "update list set kol_current=list.kol_current+j.k from (select list_prih_number as n, sum(kol) as k from jrn where nakl_number=$1"
        " and rash_prih=0 group by list_prih_number) j where list.list_number=j.n",
        "update reestr set kol=reestr.kol+j.k, last_edit_date=localtimestamp(0) from (select reestr_number as n, sum(kol) as k from jrn"
        " where nakl_number=$1 and rash_prih=0 group by reestr_number) j where reestr.reestr_number=j.n",
        "delete from jrn where nakl_number=$1 and rash_prih=0",
        "update nakl set utv=0, sum_opt=0, sum_opt_dol=0 where nakl_number=$1",
        "update point set saldo=saldo+$1, saldo_dol=saldo_dol+$2, last_edit_date=localtimestamp(0) where point_number=$3",
        J_HEADER_SELECT "$1",
        J_LINES_SELECT "$1 order by l.list_number",
        J_USER_SELECT "(select point1_number from nakl where nakl_number=$1) where u.user_number=$2",
    };
    ceiling_pq* c = calloc(1, sizeof *c);
    c->conn = conn;
    c->doc_type = doc_type;
    for (int k = 0; k < P_COUNT; ++k) {
        /* Preparing and the PQexec below wait for their answers, which libpq does not allow in
           pipeline mode, so both come before the connection enters it. */
        PGresult* r = PQprepare(conn, pq_name(k), sql[k], 0, NULL);
        if (PQresultStatus(r) != PGRES_COMMAND_OK) {
            fprintf(stderr, "ceiling (postgresql) prepare: %s\n%s\n", PQerrorMessage(conn), sql[k]);
            PQclear(r);
            free(c);
            return NULL;
        }
        PQclear(r);
    }
    if (journal_db) {
        /* Returns no rows, only the column names in the order of r.*. The names belong to this
           result, so it is cleared after journal_open has used them. */
        PGresult* rights = PQexec(conn, "select * from user_rights where false");
        const char* names[MOST_RIGHTS];
        const int count = PQnfields(rights) < MOST_RIGHTS ? PQnfields(rights) : MOST_RIGHTS;
        for (int k = 0; k < count; ++k)
            names[k] = PQfname(rights, k);
        c->j = PQresultStatus(rights) == PGRES_TUPLES_OK ? journal_open(journal_db, names, count) : NULL;
        PQclear(rights);
        if (!c->j) {
            free(c);
            return NULL;
        }
    }
    if (!PQenterPipelineMode(conn)) {
        fprintf(stderr, "ceiling (postgresql) pipeline mode: %s\n", PQerrorMessage(conn));
        free(c);
        return NULL;
    }
    return c;
}

/* Leaves pipeline mode, so the caller gets the connection back for ordinary calls. The connection
   itself stays open. */
void ceiling_pq_close(ceiling_pq* c)
{
    if (c) {
        PQexitPipelineMode(c->conn);
        journal_close(c->j);
    }
    free(c);
}

/* An array parameter "{a,b,...}" of whole numbers or of numbers. */
typedef struct text_array {
    char* text;
    size_t length, capacity;
} text_array;

/* Adds an item behind "{" for the first or "," for a later one. The 3 spare bytes are for that
   separator, the closing brace and the final zero, so array_text never has to grow the buffer.
   Putting "12" and then "7" leaves "{12,7" with length 5. */
static void array_put(text_array* a, const char* item)
{
    const size_t n = strlen(item);
    if (a->length + n + 3 > a->capacity) {
        a->capacity = (a->length + n + 3) * 2;
        a->text = realloc(a->text, a->capacity);
    }
    a->text[a->length] = a->length == 0 ? '{' : ',';
    a->length += 1;
    memcpy(a->text + a->length, item, n);
    a->length += n;
}

/* Closes the array without changing its length, so it can be called again for the same array, as
   happens with the quantities that three statements share. The result points into the buffer and
   lasts until the next put or the free. An array with no items gives "{}", which unnests to no
   rows. */
static const char* array_text(text_array* a)
{
    if (a->length == 0)
        return "{}";
    a->text[a->length] = '}';
    a->text[a->length + 1] = 0;
    return a->text;
}

static void array_int(text_array* a, int v)
{
    char item[16];
    snprintf(item, sizeof item, "%d", v);
    array_put(a, item);
}

static void array_double(text_array* a, double v)
{
    char item[32];
    /* 17 significant digits are enough for a double to be read back as the same value, so the
       amounts lose nothing on their way as text. */
    snprintf(item, sizeof item, "%.17g", v);
    array_put(a, item);
}

/* The journal's reads of the document as the server answered them: the header with the parties
 * and the article, and the user with the rights (either may be NULL), then the lines. */
static int pq_journal_reads(journal* j, const PGresult* header, const PGresult* user_read, int user)
{
    /* The header is the one answer the journal cannot do without; its select finds by key, so
       anything but one row means that the document was not found. */
    if (PQntuples(header) != 1)
        return -1;
    for (int k = 0; k < J_HEADER_FIELDS + 6; ++k)
        cell_from_pq(&j->header[k], header, 0, k);
    if (PQntuples(user_read) == 1)
        journal_user_pq(j, user_read, user);
    return 0;
}

static void pq_journal_lines(journal* j, const PGresult* r)
{
    /* The cells take copies, so the answer may be cleared as soon as this returns. */
    j->line_count = 0;
    for (int row = 0; row < PQntuples(r); ++row) {
        cell* line = journal_line(j, j->line_count++);
        for (int k = 0; k < J_LINE_FIELDS; ++k)
            cell_from_pq(&line[k], r, row, k);
    }
}

int ceiling_pq_approve(ceiling_pq* c, int doc, int user)
{
    char docText[16], userText[16], typeText[16];
    snprintf(docText, sizeof docText, "%d", doc);
    snprintf(userText, sizeof userText, "%d", user);
    snprintf(typeText, sizeof typeText, "%d", c->doc_type);

    /* The first round trip: the header, the right, the closed period and the lines, locked. */
    const char* header[] = {docText};
    const char* right[] = {docText, userText};
    pq_send_command(c, "BEGIN");
    pq_send(c, P_HEADER, 1, header);
    pq_send(c, P_RIGHT, 2, right);
    pq_send(c, P_PERIOD, 1, header);
    pq_send(c, P_LINES, 1, header);
    if (c->j) {
        pq_send(c, P_J_HEADER, 1, header);
        pq_send(c, P_J_USER, 2, right);
    }
    if (pq_round_trip(c))
        return pq_failed(c, "reads");
    if (c->j && pq_journal_reads(c->j, c->results[5], c->results[6], user))
        return pq_failed(c, "journal's header");
    PGresult* r = c->results[1];
    /* The checks run only here, after all the reads have arrived; nothing is written before the
       second trip, so a refusal has just the locks to give up. */
    if (PQntuples(r) != 1 || atoi(PQgetvalue(r, 0, 2)) != 0)
        return pq_failed(c, "header");
    char client[32], date[40];
    /* Copied out, since the answers are cleared before the second trip sends these values. */
    snprintf(client, sizeof client, "%s", PQgetvalue(r, 0, 1));
    snprintf(date, sizeof date, "%s", PQgetvalue(r, 0, 4));
    r = c->results[2];
    if (PQntuples(r) != 1 || atoi(PQgetvalue(r, 0, 0)) == 0)
        return pq_failed(c, "right");
    r = c->results[3];
    /* Compared as text, as on the file database; both dates come from the same connection and so
       in the same format. */
    if (PQntuples(r) == 1 && strcmp(PQgetvalue(r, 0, 0), date) >= 0)
        return pq_failed(c, "closed period");

    r = c->results[4];
    const int n = PQntuples(r) < MOST_LINES ? PQntuples(r) : MOST_LINES;
    text_array a[11] = {{0}};
    double total = 0, total_dol = 0, cost = 0, cost_dol = 0;
    for (int k = 0; k < n; ++k) {
        line* l = &c->lines[k];
        l->list_number = atoi(PQgetvalue(r, k, 0));
        l->reestr_number = atoi(PQgetvalue(r, k, 1));
        l->kol = strtod(PQgetvalue(r, k, 2), NULL);
        l->cena_rozn = strtod(PQgetvalue(r, k, 3), NULL);
        l->cena_dol = strtod(PQgetvalue(r, k, 4), NULL);
        l->held = strtod(PQgetvalue(r, k, 5), NULL);
        l->in_list = atoi(PQgetvalue(r, k, 6));
        l->in_nakl = atoi(PQgetvalue(r, k, 7));
        /* Column 8, what is left on the incoming line, is passed over because the update subtracts
           on the server. */
        l->in_opt = strtod(PQgetvalue(r, k, 9), NULL);
        l->in_opt_dol = strtod(PQgetvalue(r, k, 10), NULL);
        /* 0, 1: incoming lines; 2..9: issue rows; 10 with 3, 6 and 7: the lines */
        array_int(&a[0], l->in_list);
        array_double(&a[1], l->kol);
        array_int(&a[2], l->reestr_number);
        array_int(&a[3], l->list_number);
        array_int(&a[4], l->in_nakl);
        array_int(&a[5], l->in_list);
        array_double(&a[6], l->in_opt);
        array_double(&a[7], l->in_opt_dol);
        array_double(&a[8], l->cena_rozn);
        array_double(&a[9], l->cena_dol);
        array_double(&a[10], l->held - l->kol);
        total += l->kol * l->cena_rozn;
        total_dol += l->kol * l->cena_dol;
        cost += l->kol * l->in_opt;
        cost_dol += l->kol * l->in_opt_dol;
    }
    pq_clear_results(c);

    /* The second: every write and the commit. */
    char sums[8][32];
    /* The same order as in the file database's approval; the texts at 2 and 3, total and
       total_dol, also serve the client's balance. */
    const double sumValues[] = {cost, cost_dol, total, total_dol, total, total_dol, total, total_dol};
    for (int k = 0; k < 8; ++k)
        snprintf(sums[k], sizeof sums[k], "%.17g", sumValues[k]);
    const char* take[] = {array_text(&a[0]), array_text(&a[1])};
    /* In the order of $1 to $12: three values common to all rows, then nine arrays. The quantities
       in a[1] come after the four arrays of keys. */
    const char* issue[] = {docText, typeText, date, array_text(&a[2]), array_text(&a[3]), array_text(&a[4]), array_text(&a[5]),
                           array_text(&a[1]), array_text(&a[6]), array_text(&a[7]), array_text(&a[8]), array_text(&a[9])};
    const char* batch[] = {array_text(&a[2]), array_text(&a[1])};
    const char* lineValues[] = {array_text(&a[3]), array_text(&a[10]), array_text(&a[6]), array_text(&a[7])};
    const char* approve[] = {userText, sums[0], sums[1], sums[2], sums[3], sums[4], sums[5], sums[6], sums[7], docText};
    const char* balance[] = {sums[2], sums[3], client};
    pq_send(c, P_TAKE, 2, take);
    pq_send(c, P_ISSUE, 12, issue);
    pq_send(c, P_BATCH, 2, batch);
    pq_send(c, P_LINE, 4, lineValues);
    pq_send(c, P_APPROVE, 10, approve);
    pq_send(c, P_BALANCE, 3, balance);
    if (c->j)
        pq_send(c, P_J_LINES, 1, header);
    pq_send_command(c, "COMMIT");
    /* The result is kept and looked at only after the arrays are freed, so both outcomes release
       them. */
    const int failed = pq_round_trip(c);
    for (int k = 0; k < 11; ++k)
        free(a[k].text);
    if (failed)
        return pq_failed(c, "writes");
    if (c->j)
        pq_journal_lines(c->j, c->results[6]);
    pq_clear_results(c);
    /* Runs after the server has committed: a failing journal returns -1 with the approval in
       force. */
    return c->j ? journal_approved(c->j, cost, cost_dol, total, total_dol) : 0;
}

int ceiling_pq_rollback(ceiling_pq* c, int doc, int user)
{
    char docText[16], userText[16];
    snprintf(docText, sizeof docText, "%d", doc);
    snprintf(userText, sizeof userText, "%d", user);
    const char* params[] = {docText};
    const char* journalUser[] = {docText, userText};
    /* The first round trip: the header, locked (and what the journal copies). */
    pq_send_command(c, "BEGIN");
    pq_send(c, P_R_HEADER, 1, params);
    if (c->j) {
        pq_send(c, P_J_HEADER, 1, params);
        pq_send(c, P_J_USER, 2, journalUser);
        pq_send(c, P_J_LINES, 1, params);
    }
    if (pq_round_trip(c))
        return pq_failed(c, "header");
    if (c->j) {
        if (pq_journal_reads(c->j, c->results[2], c->results[3], user))
            return pq_failed(c, "journal's header");
        pq_journal_lines(c->j, c->results[4]);
    }
    PGresult* r = c->results[1];
    if (PQntuples(r) != 1 || atoi(PQgetvalue(r, 0, 3)) == 0)
        return pq_failed(c, "header");
    char client[16], total[40], total_dol[40];
    /* The amounts stay as the server's own text and go back to it unchanged as parameters; they
       are turned into numbers only for the journal. */
    snprintf(client, sizeof client, "%s", PQgetvalue(r, 0, 0));
    snprintf(total, sizeof total, "%s", PQgetvalue(r, 0, 1));
    snprintf(total_dol, sizeof total_dol, "%s", PQgetvalue(r, 0, 2));
    pq_clear_results(c);
    /* The second: every write and the commit. */
    const int steps[] = {P_R_INCOMING, P_R_BATCHES, P_R_DELETE, P_R_OPEN};
    for (int k = 0; k < 4; ++k)
        pq_send(c, steps[k], 1, params);
    const char* balance[] = {total, total_dol, client};
    pq_send(c, P_R_BALANCE, 3, balance);
    pq_send_command(c, "COMMIT");
    if (pq_round_trip(c))
        return pq_failed(c, "writes");
    pq_clear_results(c);
    return c->j ? journal_rolled_back(c->j, strtod(total, NULL), strtod(total_dol, NULL)) : 0;
}
