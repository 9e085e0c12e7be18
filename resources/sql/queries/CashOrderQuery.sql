-- The cash document window's header row, updatable: every column of nakl. The window appends
-- " where nakl.nakl_number=?".
SELECT nakl.* FROM nakl
