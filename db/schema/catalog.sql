-- The company catalog: the client companies, their fleet database files and the users.
-- Both tables draw their keys from the one generator GEN_FIRMA_TANIM_ID.

CREATE TABLE FIRMA_TANIM (
    ID              INTEGER NOT NULL,
    FIRMA_KODU      VARCHAR(30),
    UNVANI          VARCHAR(150),
    ADRES_1         VARCHAR(150),
    ADRES_2         VARCHAR(150),
    POSTA_KODU      VARCHAR(10),
    ILCE            VARCHAR(50),
    IL              VARCHAR(50),
    TELEFON_1       VARCHAR(30),
    TELEFON_2       VARCHAR(20),
    FAKS            VARCHAR(20),
    GSM             VARCHAR(20),
    VERGI_DAIRESI   VARCHAR(50),
    VERGI_NO        VARCHAR(20),
    WEB_ADRESI      VARCHAR(100),
    EMAIL_ADRESI    VARCHAR(100),
    OZEL_ALAN_1     VARCHAR(100),
    OZEL_ALAN_2     VARCHAR(100),
    OZEL_ALAN_3     VARCHAR(100),
    OZEL_ALAN_4     VARCHAR(100),
    DATA_YOL        VARCHAR(50),
    NOTLAR          BLOB SUB_TYPE TEXT,
    CONSTRAINT PK_FIRMA_TANIM PRIMARY KEY (ID)
);

-- SIFRE holds a salted slow hash ("$argon2id$..."); a row from an older installation may
-- still hold the plain password until its next login.
CREATE TABLE KULLANICI (
    ID              INTEGER NOT NULL,
    KULLANICI_ADI   VARCHAR(50),
    SIFRE           VARCHAR(255),
    EKLE            SMALLINT,
    SIL             SMALLINT,
    DEGISTIR        SMALLINT,
    INCELE          SMALLINT,
    YONETICI        SMALLINT,
    CONSTRAINT PK_KULLANICI PRIMARY KEY (ID)
);

CREATE GENERATOR GEN_FIRMA_TANIM_ID;
