/* The table-definition database TCE_PCASP.FDB: the court's chart of accounts (PCASP).
   Dialect 3, character set WIN1252. */

SET SQL DIALECT 3;
SET NAMES WIN1252;

CREATE TABLE PCASP (
    CONTA     VARCHAR(20) NOT NULL,
    DESCRICAO VARCHAR(200),
    NIVEL     SMALLINT,
    TIPO      VARCHAR(1),
    CONSTRAINT PK_PCASP PRIMARY KEY (CONTA)
);

COMMIT;
