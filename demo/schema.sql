/* The yearly database's tables and columns that this module reads or writes, as the suite
   defines them. Dialect 3, character set WIN1252. Every table of a multi-entity database carries
   the entity number DB. Amounts are NUMERIC(15,2) unless the suite keeps them otherwise. The dates
   of the commitment, liquidation and payment tables are TIMESTAMP, as the suite's older tables
   keep them (its queries cast them to DATE and mix them in COALESCE, which needs one type); the
   newer tables use DATE. */

SET SQL DIALECT 3;
SET NAMES WIN1252;

/* The public entity (prefeitura, camara) that uses the database, and the suite's settings. */
CREATE TABLE CADCLI (
    DB               INTEGER,
    EMPRESA          INTEGER,
    EST              VARCHAR(2),
    MEXER            VARCHAR(4),
    CGC              VARCHAR(18),
    CLNT1            VARCHAR(80),
    CONTROLE_RESERVA VARCHAR(1),
    CID              VARCHAR(30),
    SEMXML           VARCHAR(1),
    CICLO_PPA        INTEGER,
    PCASP            VARCHAR(1),
    CIDADE_IBGE      VARCHAR(7),
    CARREGA_XML      VARCHAR(1),
    ENDERE           VARCHAR(60),
    ORDCRE           VARCHAR(1),
    TRAVA            VARCHAR(10),
    TRAVADIARIO      VARCHAR(10),
    ORCAMENTO        VARCHAR(20),
    CRONO_ORDEM      VARCHAR(1),
    LIMITE_CRONO     VARCHAR(20),
    PREN             VARCHAR(60),
    PRE              VARCHAR(40),
    CONN             VARCHAR(60),
    CON              VARCHAR(40),
    TESN             VARCHAR(60),
    TES              VARCHAR(40)
);

CREATE TABLE TABEMPRESA (
    EMPRESA INTEGER NOT NULL,
    NOME    VARCHAR(80),
    TIPO    INTEGER,
    DB      INTEGER,
    CONSTRAINT PK_TABEMPRESA PRIMARY KEY (EMPRESA)
);

CREATE TABLE VERSAO (
    NROSCRIPT INTEGER
);

CREATE TABLE CONFIG_QALO (
    PK_CONFIG_QALO BIGINT NOT NULL,
    MODULO         VARCHAR(30),
    PARAMETRO      VARCHAR(60),
    VALOR          VARCHAR(500),
    PARAMETROPOR   VARCHAR(1),
    DB             INTEGER,
    CONSTRAINT PK_CONFIG_QALO PRIMARY KEY (PK_CONFIG_QALO)
);

CREATE TABLE CONFIG_QALO_EMPRESA (
    PK_CONFIG_QALO_EMPRESA BIGINT NOT NULL,
    FK_CONFIG_QALO         BIGINT NOT NULL,
    EMPRESA                INTEGER,
    VALOR                  VARCHAR(500),
    DB                     INTEGER,
    CONSTRAINT PK_CONFIG_QALO_EMPRESA PRIMARY KEY (PK_CONFIG_QALO_EMPRESA),
    CONSTRAINT FK_CONFIG_QALO_EMPRESA FOREIGN KEY (FK_CONFIG_QALO) REFERENCES CONFIG_QALO (PK_CONFIG_QALO)
);

/* Planning laws (PPA, LDO, LOA). */
CREATE TABLE AUTORCAM (
    PK_AUTORCAM INTEGER NOT NULL,
    LEI         VARCHAR(20),
    TIPOLEI     VARCHAR(3),
    DTVIG       DATE,
    DB          INTEGER,
    CONSTRAINT PK_AUTORCAM PRIMARY KEY (PK_AUTORCAM)
);

/* Resource codes (codigo de aplicacao): TIPO 'R' marks free resources. */
CREATE TABLE VINCODIGO (
    VINGRUPO  VARCHAR(2) NOT NULL,
    VINCODIGO VARCHAR(4) NOT NULL,
    TIPO      VARCHAR(1),
    DESCRICAO VARCHAR(80),
    DB        INTEGER,
    CONSTRAINT PK_VINCODIGO PRIMARY KEY (VINGRUPO, VINCODIGO)
);

/* Budget lines (fichas) with their source and resource codes. */
CREATE TABLE DESDIS (
    PK_DESDIS INTEGER NOT NULL,
    FICHA     INTEGER NOT NULL,
    FONGRUPO  VARCHAR(2),
    FONCODIGO VARCHAR(4),
    FONINDUSO INTEGER,
    FONTE_STN VARCHAR(10),
    FONRO     VARCHAR(10),
    VINGRUPO  VARCHAR(2),
    VINCODIGO VARCHAR(4),
    EMPRESA   INTEGER,
    DB        INTEGER,
    CONSTRAINT PK_DESDIS PRIMARY KEY (PK_DESDIS),
    CONSTRAINT UK_DESDIS_FICHA UNIQUE (FICHA)
);

/* Suppliers (fornecedores); INSMF is the CPF or CNPJ as typed. */
CREATE TABLE DESFOR (
    PK_DESFOR INTEGER NOT NULL,
    CODIF     INTEGER NOT NULL,
    NOME      VARCHAR(50),
    INSMF     VARCHAR(18),
    INEST     VARCHAR(15),
    DB        INTEGER,
    CONSTRAINT PK_DESFOR PRIMARY KEY (PK_DESFOR),
    CONSTRAINT UK_DESFOR_CODIF UNIQUE (CODIF)
);

/* Commitments (empenhos). TPEM 'AD' marks an advance; SUBEM 1 a commitment paid in
   sub-commitments (DESSUB), 0 one paid at once (DTPAG, VAPAG). */
CREATE TABLE DESPES (
    PK_DESPES  INTEGER NOT NULL,
    PKEMP      INTEGER NOT NULL,
    NEMPG      INTEGER NOT NULL,
    DATAE      TIMESTAMP,
    FICHA      INTEGER,
    FK_DESDIS  INTEGER,
    CODIF      INTEGER,
    FK_DESFOR  INTEGER,
    VINGRUPO   VARCHAR(2),
    VINCODIGO  VARCHAR(4),
    CATEC      VARCHAR(12),
    CATEC_ANT  VARCHAR(12),
    LICIT      VARCHAR(40),
    NUMLIC     INTEGER,
    PROC       VARCHAR(20),
    PROCLIC    VARCHAR(20),
    NUMLICMOD  VARCHAR(20),
    DOCUM      VARCHAR(40),
    TPEM       VARCHAR(2),
    TPEM_RESTO VARCHAR(1),
    SUBEM      SMALLINT DEFAULT 0,
    VADEM      NUMERIC(15,2),
    VAPAG      NUMERIC(15,2),
    VENCI      TIMESTAMP,
    DTLIQ      TIMESTAMP,
    DTPAG      TIMESTAMP,
    DTJUS      TIMESTAMP,
    FONTE_STN  VARCHAR(10),
    FRG        VARCHAR(2),
    FRC        VARCHAR(4),
    FRI        INTEGER,
    FONRO      VARCHAR(10),
    DB         INTEGER,
    CONSTRAINT PK_DESPES PRIMARY KEY (PK_DESPES),
    CONSTRAINT UK_DESPES_PKEMP UNIQUE (PKEMP)
);

/* Liquidations. The suite keeps this as a view over its liquidation records; this module only
   reads it, so here it is a table that fixtures fill directly. */
CREATE TABLE VIEWLIQ (
    PK_VIEWLIQ BIGINT NOT NULL,
    FK_DESPES  INTEGER,
    PKEMP      INTEGER,
    NUMSUB     INTEGER,
    DATAE      TIMESTAMP,
    VALOR      NUMERIC(15,2),
    DB         INTEGER,
    CONSTRAINT PK_VIEWLIQ PRIMARY KEY (PK_VIEWLIQ)
);
CREATE INDEX IX_VIEWLIQ_PKEMP ON VIEWLIQ (PKEMP, NUMSUB);

/* Sub-commitments (subempenhos): the installments of a commitment, each liquidated (NUMLIQ,
   FK_VIEWLIQ) and, once paid, with DTPAG and VAPAG. */
CREATE TABLE DESSUB (
    PK_DESSUB  INTEGER NOT NULL,
    PKEMP      INTEGER NOT NULL,
    NUMSUB     INTEGER NOT NULL,
    NUMLIQ     INTEGER,
    FK_VIEWLIQ BIGINT,
    DATAE      TIMESTAMP,
    VENCI      TIMESTAMP,
    DTPAG      TIMESTAMP,
    VADEM      NUMERIC(15,2),
    VAPAG      NUMERIC(15,2),
    DESCO      NUMERIC(15,2) DEFAULT 0,
    DTJUS      TIMESTAMP,
    DB         INTEGER,
    CONSTRAINT PK_DESSUB PRIMARY KEY (PK_DESSUB)
);

CREATE INDEX IX_DESSUB_PKEMP ON DESSUB (PKEMP, NUMSUB);

/* Justifications for paying out of the chronological order. */
CREATE TABLE DESSUB_JUST (
    PK_DESSUB_JUST INTEGER NOT NULL,
    DATA_JUSTI     DATE,
    JUSTIFICATIVA  BLOB SUB_TYPE TEXT,
    DB             INTEGER,
    CONSTRAINT PK_DESSUB_JUST PRIMARY KEY (PK_DESSUB_JUST)
);

CREATE TABLE DESSUB_JUST_EMP (
    PK_DESSUB_JUST_EMP INTEGER NOT NULL,
    FK_DESSUB          INTEGER NOT NULL,
    FK_DESSUB_JUST     INTEGER NOT NULL,
    DB                 INTEGER,
    CONSTRAINT PK_DESSUB_JUST_EMP PRIMARY KEY (PK_DESSUB_JUST_EMP)
);

/* Invoices (notas fiscais) of a liquidation. */
CREATE TABLE NOTA (
    PK_NOTA INTEGER NOT NULL,
    PKEMP   INTEGER NOT NULL,
    NUMSUB  INTEGER NOT NULL,
    NOTA    VARCHAR(20),
    DATA    TIMESTAMP,
    VALOR   NUMERIC(15,2),
    DB      INTEGER,
    CONSTRAINT PK_NOTA PRIMARY KEY (PK_NOTA)
);

CREATE INDEX IX_NOTA_PKEMP ON NOTA (PKEMP, NUMSUB);

/* Payments. The suite keeps this as a view over its payment records, with the amount as a
   floating-point value; here it is a table that fixtures fill directly. */
CREATE TABLE VIEWVAPAG (
    PK_VIEWVAPAG INTEGER NOT NULL,
    PKEMP        INTEGER NOT NULL,
    NEMPG        INTEGER,
    NUMSUB       INTEGER,
    VAPAG        DOUBLE PRECISION,
    DTPAG        TIMESTAMP,
    DB           INTEGER,
    CONSTRAINT PK_VIEWVAPAG PRIMARY KEY (PK_VIEWVAPAG)
);

CREATE INDEX IX_VIEWVAPAG_DTPAG ON VIEWVAPAG (DTPAG);

/* Accountability of an advance (prestacao de contas). */
CREATE TABLE DESPESAD (
    PK_DESPESAD INTEGER NOT NULL,
    PKEMP       INTEGER NOT NULL,
    DTPRESTACAO TIMESTAMP,
    DB          INTEGER,
    CONSTRAINT PK_DESPESAD PRIMARY KEY (PK_DESPESAD)
);
CREATE INDEX IX_DESPESAD_PKEMP ON DESPESAD (PKEMP);

/* Source and group pairs of the chronological-order configuration. */
CREATE TABLE CONFIG_FONTE_CRONO (
    PK_CONFIG_FONTE_CRONO INTEGER NOT NULL,
    FONTE                 VARCHAR(10),
    GRUPO                 VARCHAR(10),
    DB                    INTEGER,
    CONSTRAINT PK_CONFIG_FONTE_CRONO PRIMARY KEY (PK_CONFIG_FONTE_CRONO)
);

/* SIOPS registration data. */
CREATE TABLE PARSIOPS (
    UF         VARCHAR(60) NOT NULL,
    MUNICIPIO  VARCHAR(60) NOT NULL,
    NOMEREC    VARCHAR(60),
    EMAILREC   VARCHAR(60),
    FONEREC    VARCHAR(15),
    CPFREC     VARCHAR(20),
    NOMEDPSAU  VARCHAR(60),
    EMAILDPSAU VARCHAR(60),
    FONESAU    VARCHAR(15),
    CPFSAU     VARCHAR(20),
    NOMEDPSAN  VARCHAR(60),
    EMAILDPSAN VARCHAR(60),
    FONESAN    VARCHAR(15),
    CPFSAN     VARCHAR(20),
    CONSTRAINT PK_PARSIOPS PRIMARY KEY (UF, MUNICIPIO)
);

CREATE TABLE PARSIOPSREL (
    UF          VARCHAR(60),
    MUNICIPIO   VARCHAR(60),
    INSTITUICAO VARCHAR(60),
    CNPJ        VARCHAR(20),
    RESPONSAVEL VARCHAR(60),
    EMAIL       VARCHAR(60),
    FONE        VARCHAR(15),
    TIPO        VARCHAR(60)
);

/* Passes the entity number to the database as a context value of the connection. */
SET TERM ^ ;
CREATE PROCEDURE SET_CONTEXTO (NOME VARCHAR(80), VALOR VARCHAR(255))
AS
DECLARE VARIABLE IGNORED INTEGER;
BEGIN
    IGNORED = RDB$SET_CONTEXT('USER_SESSION', :NOME, :VALOR);
END^
SET TERM ; ^

COMMIT;
