// Which addresses go on the location map, their text for the geocoding service and its answers.
#include "customers/Geocodificacao.h"

#include "app/AppError.h"

#include <gtest/gtest.h>

TEST(Geocodificacao, EnderecosNoMapaETexto) {
    TCliente cliente;
    // The values follow the order of the members: street, number, complement, district, city and
    // state.
    cliente.Enderecos[ePrincipal] = {QStringLiteral("Rua da Praia"), QStringLiteral("10"),
                                     QStringLiteral("Sala 2"),       QStringLiteral("Centro Histórico"),
                                     QStringLiteral("Porto Alegre"), QStringLiteral("RS")};
    cliente.Enderecos[ePrincipal].Pais = {QStringLiteral("030"), QStringLiteral("Brasil")};
    // Typed in, but without a city; typed in with street and city; complete but never typed in.
    cliente.Enderecos[eComercial].Rua = QStringLiteral("Rua Dois");
    cliente.Enderecos[eComercial].Alterado = true;
    cliente.Enderecos[eCobranca].Rua = QStringLiteral("Rua Três");
    cliente.Enderecos[eCobranca].Cidade = QStringLiteral("Canoas");
    cliente.Enderecos[eCobranca].Alterado = true;
    cliente.Enderecos[eEntrega].Rua = QStringLiteral("Rua Quatro");
    cliente.Enderecos[eEntrega].Cidade = QStringLiteral("Canoas");
    // The principal address is included although it was not marked as typed in; the others need
    // the mark as well as street and city.
    EXPECT_EQ(EnderecosNoMapa(cliente), (QList<TIndiceEndereco>{ePrincipal, eCobranca}));
    EXPECT_EQ(TituloEndereco(eCobranca), "Cobrança");
    // Spaces inside a field also become commas, so "Rua da Praia" gives three pieces. The country
    // goes by name, not by its code.
    EXPECT_EQ(TextoGeocodificacao(cliente.Enderecos[ePrincipal]),
              "Rua,da,Praia,10,Sala,2,Centro,Histórico,Porto,Alegre,RS,Brasil");

    // The base ends in a slash here, and the path must not get a second one. The "&" and "+" have
    // to be encoded: left as they are, one would start a new parameter and the other could be read
    // as a space.
    const QUrl url = UrlGeocodificacao(QStringLiteral("https://mapas.exemplo/"), QStringLiteral("A&B,Ç"),
                                       QStringLiteral("k+1"));
    EXPECT_EQ(url.path(), "/maps/api/geocode/json");
    EXPECT_EQ(url.query(QUrl::FullyEncoded), "address=A%26B%2C%C3%87&key=k%2B1");
    // An empty key leaves the parameter out altogether.
    EXPECT_FALSE(UrlGeocodificacao(QStringLiteral("http://h:1"), QStringLiteral("x"), QString())
                     .query()
                     .contains(QStringLiteral("key")));
}

TEST(Geocodificacao, RespostasDoServico) {
    const auto ok = LerGeocodificacao(
        R"({"status":"OK","results":[{"geometry":{"location":{"lat":-30.03,"lng":-51.23}}}]})");
    ASSERT_TRUE(ok);
    EXPECT_DOUBLE_EQ(ok->Latitude, -30.03);
    EXPECT_DOUBLE_EQ(ok->Longitude, -51.23);
    // These answers are readable but hold no position, so the result is empty. Text that is not
    // JSON, such as an error page, throws instead.
    for (const char* semMarcador : {R"({"status":"ZERO_RESULTS","results":[]})",
                                    R"({"status":"OK","results":[]})", R"({"status":"OVER_QUERY_LIMIT"})"})
        EXPECT_FALSE(LerGeocodificacao(semMarcador)) << semMarcador;
    EXPECT_THROW(LerGeocodificacao("<html>erro</html>"), AppError);
}
