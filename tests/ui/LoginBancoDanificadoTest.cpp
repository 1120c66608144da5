#include "LoginScreenFixture.h"

#include "host/Simulador.h"
#include "screens/login/uLogin.h"
#include "toolkit/RectangleWidget.h"
#include "toolkit/TVXSpeedButton.h"

#include <QFile>

// A person with one factory goes from OK straight to its database; when that file cannot be opened the
// login comes back with the reason, so that repair and clearing the data stay within reach.
TEST_F(TelaLogin, BancoDaFabricaQueNaoAbreVoltaAoLoginComOMotivo) {
    const servers::DemoCredential preposto = Demo("P");
    const QString arquivo = Raiz->banco() + QString("/tn%1f47.db").arg(preposto.cnpj);
    QFile lixo(arquivo);
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write(QByteArray(4096, 'x'));
    lixo.close();

    Entrar(preposto.cnpj, preposto.senha);
    ASSERT_TRUE(Esperar([&] { return !(*Msgs)->Pendentes.isEmpty(); }));
    EXPECT_TRUE((*Msgs)->UltimoTexto().contains(arquivo)) << (*Msgs)->UltimoTexto().toStdString();
    EXPECT_TRUE((*Msgs)->UltimoTexto().contains("danificado")) << (*Msgs)->UltimoTexto().toStdString();
    EXPECT_FALSE(MenuNaFrente());
    EXPECT_TRUE(Login->layLogin->isVisible());
    EXPECT_TRUE(Login->btnLimpar->isVisible());
    EXPECT_TRUE(Login->btnProxy->isVisible());
}
