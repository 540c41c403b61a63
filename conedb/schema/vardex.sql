-- The cone database: one register of cones and four detail tables (tests with their zero readings,
-- services, calibrations and clock synchronisations). The field logger and the cone database program
-- both read and write this file; neither creates tables: the build turns this script into the empty
-- database emptyvardex.kdb, which is copied into place.
--
-- Conventions:
--   * identifiers are always quoted (DATE, LENGTH, TYPE and the three parenthesised zero-reading
--     columns need it);
--   * ID columns use AUTOINCREMENT, so an ID is never handed out twice, even after the newest row
--     was removed;
--   * booleans are 0 or 1;
--   * date-times are REAL day numbers: days since 1899-12-30 00:00 in local wall-clock time, the
--     fraction being the time of day;
--   * texts may not be longer than their column (NAME 15, TYPE 20, OPERATOR 10 characters);
--   * the schema version is kept in user_version (version 1 held SERIAL as 16 bits; the programs bring
--     such a file up to version 2 when they open it).

PRAGMA user_version = 2;

BEGIN;

CREATE TABLE "cone" (
    "ID"      INTEGER PRIMARY KEY AUTOINCREMENT,
    "NAME"    TEXT    CHECK ("NAME" IS NULL OR length("NAME") <= 15),
    "TYPE"    TEXT    CHECK ("TYPE" IS NULL OR length("TYPE") <= 20),
    "SERIAL"  INTEGER CHECK ("SERIAL" IS NULL OR "SERIAL" BETWEEN -2147483648 AND 2147483647),
    "USBCONE" INTEGER NOT NULL DEFAULT 0 CHECK ("USBCONE" IN (0, 1)),
    "DELETED" INTEGER NOT NULL DEFAULT 0 CHECK ("DELETED" IN (0, 1)),
    "DATA"    REAL,
    "PR"      REAL,
    "LF"      REAL,
    "PP"      REAL,
    "TS"      REAL,
    "TA"      REAL,
    "EC"      REAL,
    "A"       REAL,
    "B"       REAL,
    "TAR"     REAL,
    "SAR"     REAL,
    "PRSF"    REAL,
    "LFSF"    REAL,
    "PPSF"    REAL,
    "TSSF"    REAL,
    "TASF"    REAL,
    "ECASF"   REAL,
    "ECBSF"   REAL,
    "SDS"     REAL,
    "SDSOK"   REAL,
    "SDSNK"   REAL,
    "NPPK"    REAL
);

-- Tests recorded with a cone and the zero readings of their start zero test.
CREATE TABLE "cone_1" (
    "ID"              INTEGER PRIMARY KEY AUTOINCREMENT,
    "ID_CONE"         INTEGER NOT NULL REFERENCES "cone" ("ID"),
    "DATE"            REAL,
    "DS"              REAL,
    "OPERATOR"        TEXT CHECK ("OPERATOR" IS NULL OR length("OPERATOR") <= 10),
    "ZEROTEST_QC(NA)" REAL,
    "ZEROTEST_FS(NB)" REAL,
    "ZEROTEST_U(NC)"  REAL
);
CREATE INDEX "cone_1_ID_CONE" ON "cone_1" ("ID_CONE", "DATE");

-- Services.
CREATE TABLE "cone_2" (
    "ID"      INTEGER PRIMARY KEY AUTOINCREMENT,
    "ID_CONE" INTEGER NOT NULL REFERENCES "cone" ("ID"),
    "DATES"   REAL,
    "RANGES"  TEXT
);
CREATE INDEX "cone_2_ID_CONE" ON "cone_2" ("ID_CONE", "DATES");

-- Calibrations; LENGTH is the number of days since the previous calibration (null for the first).
CREATE TABLE "cone_3" (
    "ID"      INTEGER PRIMARY KEY AUTOINCREMENT,
    "ID_CONE" INTEGER NOT NULL REFERENCES "cone" ("ID"),
    "DATEK"   REAL,
    "LENGTH"  REAL
);
CREATE INDEX "cone_3_ID_CONE" ON "cone_3" ("ID_CONE", "DATEK");

-- Clock synchronisations of memory cones; TIMEDIFFERENCE is the computer's clock minus the cone's, in
-- whole seconds (null in the row written when the cone was added).
CREATE TABLE "cone_4" (
    "ID"             INTEGER PRIMARY KEY AUTOINCREMENT,
    "ID_CONE"        INTEGER NOT NULL REFERENCES "cone" ("ID"),
    "DATE"           REAL,
    "TIMEDIFFERENCE" REAL
);
CREATE INDEX "cone_4_ID_CONE" ON "cone_4" ("ID_CONE", "DATE");

COMMIT;
