-- AnnexInternalName is the 8.3 name of the annex file in ANXFILES, unique in the table.
CREATE TABLE ANNEX (
    AnnexTopicKey INTEGER NOT NULL DEFAULT 0,
    AnnexInternalName VARCHAR(12) NOT NULL DEFAULT '' COLLATE NOCASE,
    AnnexOriginalName VARCHAR(255) NOT NULL DEFAULT '',
    AnnexTitle VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE
);
CREATE INDEX ixAnnexTopicKey ON ANNEX (AnnexTopicKey);
CREATE UNIQUE INDEX ixInternal ON ANNEX (AnnexInternalName);
