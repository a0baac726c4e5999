-- Exactly one row: the format version, the outline cache's stamp and the change counter.
CREATE TABLE ENVIRNMT (
    DatabaseVersion VARCHAR(10) NOT NULL DEFAULT '',
    ChangeDate INTEGER NOT NULL DEFAULT 0,
    UpdateCount INTEGER NOT NULL DEFAULT 0
);
INSERT INTO ENVIRNMT (DatabaseVersion, ChangeDate, UpdateCount) VALUES ('2', 0, 0);
