#include "StandInClient.h"

#include <gtest/gtest.h>

using namespace servers;

namespace {

class PagedQueriesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { StandInSuite::start(); }
    static void TearDownTestSuite() { StandInSuite::stop(); }

    static QString gateway() { return StandInSuite::servers().gatewayUrl(47); }
    // The login body is a quoted string, so the first and last bytes are cut off: "abc" with its
    // quotes is 5 bytes, and mid(1, 3) leaves abc.
    static QString sessao() {
        const QByteArray texto = Get(gateway() + "sistema/login").body;
        return QString::fromUtf8(texto.mid(1, texto.size() - 2));
    }
    // Runs count and pages as the paged client does; returns the codes in page order and the offsets asked.
    static QStringList paginar(const QString& recurso, const QString& contar, const QString& listar,
                               const NameValueList& parametros, int pageSize, QList<int>* offsets = nullptr) {
        const QString id = sessao();
        NameValueList comSessao = parametros;
        comSessao.append({"sessao", id});
        // A total of 0 skips the loop below, so no page is asked for and the list comes back
        // empty.
        const int total = Get(gateway() + recurso + "/" + contar, comSessao).json()["REGISTROS"].toInt();
        QStringList codigos;
        // The offset grows by the page size, not by the rows received: a total of 25 by tens asks
        // for 0, 10 and 20, and the last page holds 5 rows.
        for (int offset = 0; offset < total; offset += pageSize) {
            NameValueList pagina = comSessao;
            pagina.append({"pageSize", QString::number(pageSize)});
            pagina.append({"offset", QString::number(offset)});
            const QJsonArray linhas = Get(gateway() + recurso + "/" + listar, pagina).array();
            // EXPECT is used because ASSERT can't be used in a function that returns a value.
            EXPECT_FALSE(linhas.isEmpty()) << "a page came back empty before the count was reached";
            for (const QJsonValue& linha : linhas)
                codigos.append(linha["COD_RE"].toString());
            if (offsets) offsets->append(offset);
        }
        EXPECT_EQ(codigos.size(), total);
        return codigos;
    }
};

TEST_F(PagedQueriesTest, ManagerTeamPagesByTenWithAnIncompleteLastPage) {
    QList<int> offsets;
    QStringList codigos = paginar("representante", "contarrepres", "listarrepres",
                                  {{"repres", "900"}, {"tipo", "G"}}, 10, &offsets);
    EXPECT_EQ(codigos.size(), 25);
    EXPECT_EQ(offsets, (QList<int>{0, 10, 20}));
    // removeDuplicates returns how many entries it removed, so 0 proves that no code came on two
    // pages.
    EXPECT_EQ(codigos.removeDuplicates(), 0);
}

TEST_F(PagedQueriesTest, RepresentativeElementsCarryEveryTextMember) {
    const QString id = sessao();
    const QJsonArray pagina =
        Get(gateway() + "representante/listarrepres",
            {{"repres", "101"}, {"tipo", "R"}, {"sessao", id}, {"pageSize", "200"}, {"offset", "0"}})
            .array();
    // Stops the test here on an empty page, before at(0) would read past the end.
    ASSERT_EQ(pagina.size(), 1);
    const QJsonObject r = pagina.at(0).toObject();
    EXPECT_EQ(r["COD_RE"].toString(), "101");
    // isString fails for a missing key as well as for a number, so the commissions must be text
    // here, unlike in the sub-agent rows.
    for (const char* chave :
         {"NOME_RE", "CNPJ_RE", "COMISSFAT_RE", "COMISSREC_RE", "RUA_RE", "ENDER_NUMERO_RE", "ENDER_COMPL_RE",
          "BAIRRO_RE", "FONE_RE", "CIDADE_RE", "CEP_RE", "UF_RE", "INSC_RE"})
        EXPECT_TRUE(r[chave].isString()) << chave;
}

TEST_F(PagedQueriesTest, SubAgentSeesItselfAndItsRepresentative) {
    const QStringList prepostos =
        paginar("prepostos", "contar", "listar", {{"repres", "501"}, {"tipo", "P"}}, 200);
    EXPECT_EQ(prepostos, QStringList{"501"});
    const QStringList representante = paginar("representante", "contarrepres", "listarrepres",
                                              {{"prep", "501"}, {"repres", "101"}, {"tipo", "R"}}, 10);
    EXPECT_EQ(representante, QStringList{"101"});
    // A sub-agent of another representative sees nobody.
    EXPECT_TRUE(paginar("representante", "contarrepres", "listarrepres",
                        {{"prep", "501"}, {"repres", "102"}, {"tipo", "R"}}, 10)
                    .isEmpty());
}

TEST_F(PagedQueriesTest, SubAgentElementsNameTheirRepresentative) {
    const QString id = sessao();
    const QJsonArray pagina =
        Get(gateway() + "prepostos/listar",
            {{"repres", "501"}, {"tipo", "P"}, {"sessao", id}, {"pageSize", "200"}, {"offset", "0"}})
            .array();
    ASSERT_EQ(pagina.size(), 1);
    EXPECT_EQ(pagina.at(0)["CODIDENTIFIC_RE"].toString(), "101");
    EXPECT_TRUE(pagina.at(0)["COMISSFAT_RE"].isDouble());
}

TEST_F(PagedQueriesTest, MalformedPagingAndMissingSessionAreRefused) {
    const QString id = sessao();
    // The session is valid and only pageSize and offset are left out, so the 400 is about paging.
    EXPECT_EQ(
        Get(gateway() + "representante/listarrepres", {{"repres", "900"}, {"tipo", "G"}, {"sessao", id}})
            .status,
        400);
    EXPECT_EQ(Get(gateway() + "representante/contarrepres", {{"repres", "900"}, {"tipo", "G"}}).status, 401);
}

} // namespace
