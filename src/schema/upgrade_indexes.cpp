#include "schema/upgrade_step.h"

namespace orv {

// Indexes of the busiest lookups: a department's period lock, documents by identifier, stock
// movements by date, settlements of a document, partner balances (in both currencies from one
// index), documents by type, the
// movements of one batch up to a date (its quantity and price on a date, first receipt), the
// document lines of one goods item (purchase history), the lines and movements of one document
// (every posting and roll-back reads them), the batches of a goods item at a department, the
// lines of a batch (on either side of a transfer), goods by barcode, documents of a kind by
// date, documents of a period (the document journal), and the movements of one document line,
// the receipt rows naming an incoming line and the movements of a batch as the second side of a
// movement (every roll-back reads a line's movements, and a batch is deleted
// only when no movement names it on either side: without these each line scans the whole
// journal), and the documents attached to a document (every roll-back looks for them: without
// it each one reads every document), and the receipt rows of a batch in the order a walk of its
// receipts goes (partial: only the rows that bring stock in, so an issue's walk never reads the
// batch's issue rows, and the many issue rows cost the index nothing; on the server only: SQLite
// walks the batch-and-date index as fast and would pay for one more index on every receipt).
// The leaves carry the columns those lookups read, so that the lookup never touches the table
// (on SQLite as trailing key columns).
namespace {

UpgradeIndex retired(const QString& table, const QString& name)
{
    IndexDef index{name, {}};
    index.retired = true;
    return {table, index};
}

} // namespace

const QList<UpgradeIndex>& upgradeIndexes()
{
    static const QList<UpgradeIndex> indexes{
        // A department's period lock: its marked documents by date, the order the lock's read
        // wants them in, so that read goes straight to the department's few marks instead of
        // walking every document by date.
        {QStringLiteral("nakl"),
         {QStringLiteral("check_point_index"), {QStringLiteral("point1_number"), QStringLiteral("check_point"), QStringLiteral("date_utv")}, false,
          {QStringLiteral("nakl_number")}}},
        {QStringLiteral("nakl"), {QStringLiteral("IX_DocumentGuid"), {QStringLiteral("DocumentGuid")}}},
        {QStringLiteral("jrn"),
         {QStringLiteral("Ix_nakl_type_kol_reestr_date_move"), {QStringLiteral("date_move")}, false,
          {QStringLiteral("reestr_number"), QStringLiteral("kol"), QStringLiteral("nakl_type")}}},
        {QStringLiteral("jrn_opl"),
         {QStringLiteral("IX_jrn_opl_nakl2_number_date_opl"), {QStringLiteral("nakl2_number"), QStringLiteral("date_opl")}}},
        {QStringLiteral("nakl"),
         {QStringLiteral("IX_nakl_sum_vzr"), {QStringLiteral("point2_number"), QStringLiteral("date_utv"), QStringLiteral("utv")}, false,
          {QStringLiteral("rash_prih"), QStringLiteral("sum_vzr"), QStringLiteral("sum_vzr_dol")}}},
        // A partner's documents of a kind from a date: a waybill's bundle list asks for the
        // few of the counter kinds, which the partner-and-date index above finds only among all
        // of the partner's documents of the period, mostly of the waybill's own kind.
        {QStringLiteral("nakl"),
         {QStringLiteral("IX_nakl_partner_type_date"), {QStringLiteral("point2_number"), QStringLiteral("nakl_type"), QStringLiteral("date_utv")}}},
        {QStringLiteral("nakl"),
         {QStringLiteral("IX_nakl_nakl_type_utv_nakl_number"), {QStringLiteral("nakl_type"), QStringLiteral("utv")}, false,
          {QStringLiteral("nakl_number")}}},
        // A batch's lines, by the batch they name or the batch a transfer brought them into:
        // neither holds kol_current, which every issue changes (the lookups read it from the
        // line). The lines of a document carry no batch of their own in reestr2_number, so that
        // index gains its new entries at its end.
        {QStringLiteral("list"), {QStringLiteral("IX_list_reestr_number"), {QStringLiteral("reestr_number")}}},
        {QStringLiteral("list"), {QStringLiteral("IX_list_reestr2_number"), {QStringLiteral("reestr2_number")}}},
        // The same for the lines that have such a batch, the few a transfer wrote: counted over
        // every line (nearly all hold 0), a lookup of one batch looks as if it read half the
        // table, and the engine walks the whole history by date instead. A lookup that names
        // the condition gets the counts of these lines alone; nothing else pays for it.
        {QStringLiteral("list"),
         {QStringLiteral("IX_list_transfer_batch"), {QStringLiteral("reestr2_number")}, false, {}, QStringLiteral("reestr2_number > 0")}},
        {QStringLiteral("jrn"),
         {QStringLiteral("IX_jrn_reestr_number_date_move"),
          {QStringLiteral("reestr_number"), QStringLiteral("date_move"), QStringLiteral("jrn_number")}, false,
          {QStringLiteral("rash_prih"), QStringLiteral("kol"), QStringLiteral("nakl_type")}}},
        {QStringLiteral("list"), {QStringLiteral("IX_list_tovar_number"), {QStringLiteral("tovar_number")}, false, {QStringLiteral("nakl_number")}}},
        {QStringLiteral("list"), {QStringLiteral("IX_list_nakl_number"), {QStringLiteral("nakl_number"), QStringLiteral("list_number")}}},
        {QStringLiteral("jrn"), {QStringLiteral("IX_jrn_nakl_number"), {QStringLiteral("nakl_number")}}},
        {QStringLiteral("reestr"), {QStringLiteral("IX_reestr_tovar_point"), {QStringLiteral("tovar_number"), QStringLiteral("point_number")}}},
        {QStringLiteral("tovar_code"), {QStringLiteral("IX_tovar_code_bar_code"), {QStringLiteral("tovar_bar_code")}}},
        // Barcodes by how they begin, as a typed or scanned code is looked for: the server's
        // case-insensitive text compares by no order that a prefix can be read in, so its
        // lookup goes by the lower-case text in the order of its bytes. (The file database
        // reads a prefix as a range of the barcode index above.)
        {QStringLiteral("tovar_code"),
         {QStringLiteral("IX_tovar_code_bar_code_prefix"), {}, false, {}, {}, Engine::PostgreSQL, false,
          QStringLiteral("lower(tovar_bar_code::text) text_pattern_ops")}},
        // Goods by article: a code typed into a line is looked for as an article first, before
        // it is taken for a barcode, so every scanned barcode asks it.
        {QStringLiteral("tovar"), {QStringLiteral("IX_tovar_articul"), {QStringLiteral("articul")}}},
        {QStringLiteral("nakl"),
         {QStringLiteral("IX_nakl_type_date"), {QStringLiteral("nakl_type"), QStringLiteral("date_nakl")}, false,
          {QStringLiteral("nakl_number"), QStringLiteral("utv")}}},
        {QStringLiteral("jrn"), {QStringLiteral("IX_jrn_list_number"), {QStringLiteral("list_number"), QStringLiteral("rash_prih")}}},
        // The rows that bring stock in naming an incoming line as their source (a correction back
        // in, the components a reverse production gave back): partial, so the issue rows every
        // sale writes cost it nothing. The issue rows drawing on a line are found through the
        // batch its receipt row brought the line into.
        {QStringLiteral("jrn"),
         {QStringLiteral("IX_jrn_list_prih_number"), {QStringLiteral("list_prih_number")}, false, {}, QStringLiteral("rash_prih <> 0")}},
        {QStringLiteral("jrn"), {QStringLiteral("IX_jrn_reestr2_number"), {QStringLiteral("reestr2_number")}}},
        {QStringLiteral("nakl"), {QStringLiteral("IX_nakl_bundle_nakl_number"), {QStringLiteral("bundle_nakl_number")}}},
        // The documents of a period, as the document journal lists them: a narrow period reads
        // only its own documents, and the journal's first screen comes in date order (then by
        // number, the order of the entries of one date) without reading the whole period first.
        // No posting changes the date, so no posting moves its entries.
        {QStringLiteral("nakl"), {QStringLiteral("IX_nakl_date_utv"), {QStringLiteral("date_utv")}}},
        // A department's documents by number, as the journal's first screen in the department
        // order walks them: the leaves carry the period and the kind the walk tests, so it
        // never reads the table. No posting changes these columns.
        {QStringLiteral("nakl"),
         {QStringLiteral("IX_nakl_point1_number"), {QStringLiteral("point1_number"), QStringLiteral("nakl_number")}, false,
          {QStringLiteral("date_utv"), QStringLiteral("nakl_type")}}},
        {QStringLiteral("jrn"),
         {QStringLiteral("IX_jrn_incoming_rows"),
          {QStringLiteral("reestr_number"), QStringLiteral("date_move"), QStringLiteral("list_number")}, false,
          {QStringLiteral("nakl_type"), QStringLiteral("rash_prih")}, QStringLiteral("rash_prih <> 0"), Engine::PostgreSQL}},
        // Led by the line's remaining quantity, it moved with every issue and served no lookup
        // better than the batch's own indexes.
        retired(QStringLiteral("list"), QStringLiteral("IX_list_kol_reestr")),
        // The batches of an item at a department with stock left: the postings pick a batch
        // through the item-and-department index, and this one, holding the quantity, was rewritten
        // by every issue for no lookup.
        retired(QStringLiteral("reestr"), QStringLiteral("IX_reestr_open_batches")),
        // The balance in the second currency, on the same keys as the first: IX_nakl_sum_vzr
        // carries both, one index entry moved by an approval instead of two.
        retired(QStringLiteral("nakl"), QStringLiteral("IX_nakl_sum_vzr_dol")),
        // One import key per imported content: a file that comes again is never stored twice.
        {QStringLiteral("import_key"),
         {QStringLiteral("IX_import_key"), {QStringLiteral("file_name"), QStringLiteral("content_digest"), QStringLiteral("part")}, true}},
        // One key per exchange document, whatever file brought it: the same document sent again
        // is never stored twice, nor by two workstations at once (the second waits on the first's
        // key and then finds it taken).
        {QStringLiteral("import_key"),
         {QStringLiteral("IX_import_key_document"), {QStringLiteral("content_digest")}, true, {}, QStringLiteral("part = 0")}},
    };
    return indexes;
}

} // namespace orv

