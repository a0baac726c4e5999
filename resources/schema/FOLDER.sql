-- Folders of the tree; FolderParent 0 is the root folder, which has no row.
CREATE TABLE FOLDER (
    FolderKey INTEGER PRIMARY KEY AUTOINCREMENT,
    FolderParent INTEGER NOT NULL DEFAULT 0,
    FolderTitle VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE
);
CREATE INDEX ixFolderTitle ON FOLDER (FolderTitle);
