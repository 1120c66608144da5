/*
 * Checks what a login writes to the manager database: the person through
 * ImportarRepresentanteGerencia, then that person's factories through ImportarFabricas. Server
 * answers are given as JSON text, and the helpers read the tables back by connection name, so a
 * TdmGlobal has to be alive in each test. The person's row is first written without its update
 * stamp; the stamp is set only by a factory list that was accepted as a whole.
 */
#include "store/ImportacaoLogin.h"
#include "TempDataRoot.h"
#include "app/uFuncoes.h"
#include "store/Database.h"
#include "store/udmGlobal.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {
JsonArrayReader fabricas(const char* json) {
    return LerListaJson(QByteArray(json));
}

// A column name can't be bound, so it is joined into the SQL, which also lets a caller pass an
// expression such as hex(logo). A missing row gives a marker text, to tell it from an empty value.
QString fabrica(const QString& coluna, int codigo) {
    SqlQuery q(QSqlDatabase::database(TdmGlobal::ConexaoGerenciador),
               "select " + coluna + " from fabrica where codigo = :c");
    q.bind("c", codigo).exec();
    return q.next() ? q.value(0).toString() : "<nenhuma>";
}

QString carimbo(int representante) {
    // NULL is turned into its own marker, so a row without a stamp differs from both an empty
    // stamp and a missing row.
    SqlQuery q(QSqlDatabase::database(TdmGlobal::ConexaoGerenciador),
               "select coalesce(vupdate, '<nulo>') from representante where codigo = :c");
    q.bind("c", representante).exec();
    return q.next() ? q.value(0).toString() : "<nenhuma>";
}

// Factory 47 has colours and a logo but no local address; 48 is the reverse, so filled and empty
// values are both imported.
const char* kDuas = R"([
  {"codigo":"47","fabrica":"Calçados A","codRepresFabrica":"12","siglaRepresFabrica":"RA","webservice":"http://g/f47/mobileservice/chaveconfig/K47/",
   "webserviceLocal":"","tipo":"R","cnpj":"1","cor":"#112233","cor_icone":"#445566","cor_texto":"#778899","cor_menu":"#AABBCC",
   "trelvanomist":"3","download":1,"logo":"89504E47","background":""},
  {"codigo":"48","fabrica":"Calçados B","codRepresFabrica":"13","siglaRepresFabrica":"RB","webservice":"http://g/f48/",
   "webserviceLocal":"http://l/f48/","tipo":"P","cnpj":"2","cor":"","cor_icone":"","cor_texto":"","cor_menu":"",
   "trelvanomist":"3","download":2,"logo":"","background":""}])";
} // namespace

TEST(ImportacaoLogin, PessoaEFabricasGuardadasComColunasDoServidor) {
    TempDataRoot raiz;
    TdmGlobal global;
    const QSqlDatabase db = global.sqlGerenciador();
    const JsonObjectReader pessoa =
        LerObjetoJson(R"({"COD_RE":"10","NOME_RE":"Ana","CNPJ_RE":"123","UPDATE_RE":"s1","TOKEN":"t"})");
    EXPECT_EQ(ImportarRepresentanteGerencia(db, pessoa, HashMD5("x")), 10);
    EXPECT_EQ(ImportarRepresentanteGerencia(db, pessoa, HashMD5("y")), 10); // updated, not duplicated
    // One row reads all three facts: count(*) shows that the second import made no duplicate,
    // max(senha) gives the password of the single row, and count(vupdate) skips NULL, so 0 means
    // no stamp.
    SqlQuery q(db, "select count(*), max(senha), count(vupdate) from representante");
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toString(), HashMD5("y"));
    EXPECT_EQ(q.value(2).toInt(), 0); // the stamp comes with the factory list

    ImportarFabricas(db, fabricas(kDuas), 10, "123", "s1");
    EXPECT_EQ(carimbo(10), "s1");
    // The name joins tn, the CNPJ passed by the caller, f and the factory code: 123 and 47 give
    // tn123f47.db. The factory's own cnpj, 1, plays no part.
    EXPECT_EQ(fabrica("caminhobanco", 47), "tn123f47.db");
    EXPECT_EQ(fabrica("codrepresfabrica", 47), "12");
    // The logo arrives as hex text and is stored as bytes. Had the text itself been stored, hex()
    // would start with 3839, the codes of 8 and 9.
    EXPECT_EQ(fabrica("hex(logo)", 47), "89504E47");
    EXPECT_EQ(fabrica("webservicelocal", 48), "http://l/f48/");
    EXPECT_EQ(fabrica("download", 48), "2");
    EXPECT_EQ(fabrica("inativo", 48), "0");
    EXPECT_EQ(fabrica("representante", 48), "10");
}

TEST(ImportacaoLogin, ListaRuimNaoApagaAAnterior) {
    TempDataRoot raiz;
    TdmGlobal global;
    const QSqlDatabase db = global.sqlGerenciador();
    ImportarRepresentanteGerencia(
        db, LerObjetoJson(R"({"COD_RE":"10","NOME_RE":"Ana","CNPJ_RE":"123","UPDATE_RE":"s2"})"), "d");
    ImportarFabricas(db, fabricas(kDuas), 10, "123", "s1");

    // The second element lacks "webservice": nothing of this list is kept, not even its stamp.
    const char* ruim =
        R"([{"codigo":"47","fabrica":"Nova","codRepresFabrica":"12","siglaRepresFabrica":"RA","webservice":"w",
      "webserviceLocal":"","tipo":"R","cnpj":"1","cor":"","cor_icone":"","cor_texto":"","cor_menu":"","trelvanomist":"3",
      "download":1,"logo":"","background":""},{"codigo":"49","fabrica":"C"}])";
    // The first element is complete and would rename factory 47 to Nova. Finding the old name
    // afterwards shows that a later bad element cancels the earlier ones too.
    EXPECT_THROW(ImportarFabricas(db, fabricas(ruim), 10, "123", "s2"), AppError);
    EXPECT_EQ(carimbo(10), "s1");
    EXPECT_EQ(fabrica("fabrica", 47), "Calçados A");
    EXPECT_EQ(fabrica("fabrica", 48), "Calçados B");

    // Another person's login takes the factories over; a file name outside the data folder is refused.
    ImportarFabricas(db, fabricas(kDuas), 11, "456", "s1");
    // The codes are the same, so the existing rows change owner, and the file name follows the new
    // CNPJ.
    EXPECT_EQ(fabrica("representante", 47), "11");
    EXPECT_EQ(fabrica("caminhobanco", 47), "tn456f47.db");
    // No letter or digit is left of this CNPJ, so no file name can be made; the row keeps its
    // former one.
    EXPECT_THROW(ImportarFabricas(db, fabricas(kDuas), 11, "../", "s1"), AppError);
    EXPECT_EQ(fabrica("caminhobanco", 47), "tn456f47.db");
}

TEST(ImportacaoLogin, CodigosDoServidorSoInteirosPositivosENomeDoBancoSoComLetrasEDigitos) {
    TempDataRoot raiz;
    TdmGlobal global;
    const QSqlDatabase db = global.sqlGerenciador();
    // The whole text must be a number above zero. A lenient conversion would take 12a as 12 and
    // store a person under the wrong code.
    for (const char* cod : {"0", "-3", "12a", "1 OR 1=1", ""}) {
        const QString json =
            QStringLiteral(R"({"COD_RE":"%1","NOME_RE":"X","CNPJ_RE":"1","UPDATE_RE":"s"})").arg(cod);
        EXPECT_THROW(ImportarRepresentanteGerencia(db, LerObjetoJson(json.toUtf8()), "d"), AppError) << cod;
    }
    SqlQuery q(db, "select count(*) from representante");
    q.exec();
    ASSERT_TRUE(q.next());
    // The refusals left no row behind.
    EXPECT_EQ(q.value(0).toInt(), 0);

    // Only letters and digits are kept, and letters become capitals: ab.cde/.. gives ABCDE. When
    // nothing remains, as with ./, an error is thrown.
    EXPECT_EQ(NomeBancoFabrica("12.345.678/0001-95", 47), "tn12345678000195f47.db");
    EXPECT_EQ(NomeBancoFabrica("ab.cde/..", 3), "tnABCDEf3.db");
    EXPECT_THROW(NomeBancoFabrica("./", 3), AppError);
    // The factory code becomes part of the file name as well, so ../47 is refused even though it
    // ends in a valid number.
    const QByteArray codigoRuim =
        R"([{"codigo":"../47","fabrica":"A","codRepresFabrica":"1","siglaRepresFabrica":"A",
      "webservice":"w","webserviceLocal":"","tipo":"R","cnpj":"1","cor":"","cor_icone":"","cor_texto":"","cor_menu":"",
      "trelvanomist":"3","download":1,"logo":"","background":""}])";
    EXPECT_THROW(ImportarFabricas(db, LerListaJson(codigoRuim), 10, "123", "s1"), AppError);
}
