-- One row per keyword and topic.
CREATE TABLE KEYWORD (
    KeywordTopicKey INTEGER NOT NULL DEFAULT 0,
    KeywordTitle VARCHAR(40) NOT NULL DEFAULT '' COLLATE NOCASE
);
CREATE INDEX ixKwTitle ON KEYWORD (KeywordTitle);
CREATE INDEX ixKwTitleAndTopic ON KEYWORD (KeywordTitle, KeywordTopicKey);
CREATE INDEX ixKwTopicKey ON KEYWORD (KeywordTopicKey);
