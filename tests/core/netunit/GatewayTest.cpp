/*
 * Checks how a gateway address is split into prefix and key and how addresses are built again from
 * those parts. The result of DividirGateway goes into UrlArquivo together with a script name and a
 * ParamList, which keeps the parameters in order and encodes them.
 */
#include "net/Gateway.h"
#include "net/ParamList.h"

#include <gtest/gtest.h>

TEST(Gateway, ChaveEPrefixo) {
    struct Caso {
        const char* gateway;
        const char* prefixo;
        const char* chave;
    };
    // The chaveconfig marker is found in either case. The key runs to the next slash or the end,
    // so abc/extra/ gives abc. Without the marker the whole address is the prefix and the key is
    // empty.
    const Caso casos[] = {
        {"http://h:1/f47/mobileservice/chaveconfig/K47/", "http://h:1/f47/mobileservice/", "K47"},
        {"http://h/f1/mobileservice/ChaveConfig/abc/extra/", "http://h/f1/mobileservice/", "abc"},
        {"http://h/f1/mobileservice/chaveconfig/semBarra", "http://h/f1/mobileservice/", "semBarra"},
        {"http://h/f1/mobileservice/", "http://h/f1/mobileservice/", ""},
        {"", "", ""},
    };
    for (const Caso& c : casos) {
        const TGatewayDividido d = DividirGateway(QString::fromLatin1(c.gateway));
        EXPECT_EQ(d.Prefixo, QString::fromLatin1(c.prefixo)) << c.gateway;
        EXPECT_EQ(d.Chave, QString::fromLatin1(c.chave)) << c.gateway;
        EXPECT_EQ(ChaveDoGateway(QString::fromLatin1(c.gateway)), QString::fromLatin1(c.chave)) << c.gateway;
    }
}

TEST(Gateway, ScriptsDeArquivoLevamAChaveSoQuandoExiste) {
    const ParamList extras{{"arquivo", "padronizacao"}, {"id", "5"}};
    EXPECT_EQ(
        UrlArquivo(DividirGateway("http://h/f47/mobileservice/chaveconfig/K47/"), "download.php", extras)
            .toString(),
        "http://h/f47/mobileservice/arquivos/download.php?chaveconfig=K47&arquivo=padronizacao&id=5");
    // Without a key the chaveconfig parameter is left out, not sent empty.
    EXPECT_EQ(UrlArquivo(DividirGateway("http://h/f47/mobileservice/"), "download.php", extras).toString(),
              "http://h/f47/mobileservice/arquivos/download.php?arquivo=padronizacao&id=5");
}

TEST(ParamList, CadaValorCodificadoSozinho) {
    ParamList p{{"senha", "a&b+c#%"}, {"nome", "José da Silva"}, {"vazio", ""}};
    // Separators inside a value are escaped, so the & in a&b can't start a new parameter. A space
    // becomes %20, and an empty value keeps its name and equals sign.
    EXPECT_EQ(p.encoded(), "senha=a%26b%2Bc%23%25&nome=Jos%C3%A9%20da%20Silva&vazio=");
    EXPECT_EQ(p.applyTo(QUrl("http://h/login/validateuser")).toEncoded(),
              "http://h/login/validateuser?senha=a%26b%2Bc%23%25&nome=Jos%C3%A9%20da%20Silva&vazio=");
    // Setting a name that exists replaces its value, so the size stays 3.
    p.set("senha", "x");
    EXPECT_EQ(p.value("senha"), "x");
    EXPECT_EQ(p.size(), 3);
    // An empty list adds no question mark.
    EXPECT_EQ(ParamList().applyTo(QUrl("http://h/a")).toString(), "http://h/a");
}
