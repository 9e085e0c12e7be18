/* The least a sales approval and its roll-back must read and write on the program's own schema,
 * written straight against the engines' C interfaces: what the posting bench holds the posting
 * against. Each statement is prepared once; one transaction a document. An approval reads the
 * header (locked), the user's right and date window with the user's row, the department's
 * closed period, the lines with their batches (locked) and each line's oldest incoming line
 * holding stock (locked); it lowers that incoming line and the batch, writes the issue row and
 * the line's rest and purchase price, approves the header with its totals and moves the client's
 * balance. A roll-back reads the header (locked) and the document's issue rows, gives each back
 * to its incoming line and batch, deletes the issue rows, opens the header and moves the balance
 * back. On the file database a row is written by its own statement (no round trip to save); on
 * the server a table's rows of a document go in one statement, with the values as arrays, and
 * the statements go in libpq's pipeline mode: two round trips a document, the reads (naming the
 * document only) and then the writes with the commit.
 *
 * Each line takes what its batch's oldest incoming line holds: the documents of the bench take
 * one piece a line from batches holding hundreds. Answers 0 when done, -1 on a failure (the
 * transaction rolled back, the engine's message on stderr). */
#ifndef ORV_BENCH_POSTING_CEILING_H
#define ORV_BENCH_POSTING_CEILING_H

#ifdef __cplusplus
extern "C" {
#endif

typedef struct sqlite3 sqlite3;
typedef struct pg_conn PGconn;
typedef struct ceiling_sqlite ceiling_sqlite;
typedef struct ceiling_pq ceiling_pq;

/* `right_column` is the rights column an approval checks ("03approve"), `receipt_rows` the
 * condition naming the stock journal's receipt rows (over "jrn"), `doc_type` the sales invoice's
 * type code. `journal`, when given, is the workstation's journal database (the same file on either
 * engine): after each document's commit its audit journal rows are written there as the program
 * writes them (see the journal part of posting_ceiling.c); NULL writes none. NULL on a failure. */
ceiling_sqlite* ceiling_sqlite_open(sqlite3* db, const char* right_column, const char* receipt_rows, int doc_type, sqlite3* journal);
int ceiling_sqlite_approve(ceiling_sqlite* c, int doc, int user);
int ceiling_sqlite_rollback(ceiling_sqlite* c, int doc, int user);
void ceiling_sqlite_close(ceiling_sqlite* c);

ceiling_pq* ceiling_pq_open(PGconn* conn, const char* right_column, const char* receipt_rows, int doc_type, sqlite3* journal);
int ceiling_pq_approve(ceiling_pq* c, int doc, int user);
int ceiling_pq_rollback(ceiling_pq* c, int doc, int user);
void ceiling_pq_close(ceiling_pq* c);

#ifdef __cplusplus
}
#endif

#endif
