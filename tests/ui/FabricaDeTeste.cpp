#include "FabricaDeTeste.h"

#include "store/Database.h"
#include "store/uConfiguracoes.h"
#include "store/udmGlobal.h"

#include <QStringList>

namespace {
// The tables as the schema defines them (only those the search dialogs read).
const char* const kTabelas[] = {
    "CREATE TABLE IF NOT EXISTS configuracoes (grupo text, parametro text, valor text)",
    "CREATE TABLE IF NOT EXISTS marca (codigo text PRIMARY KEY NOT NULL, descricao text)",
    "CREATE TABLE IF NOT EXISTS linha (codigo text primary key not null, descricao text not null)",
    "CREATE TABLE IF NOT EXISTS clientegrupo (codigo text primary key not null, nome text not null)",
    "CREATE TABLE IF NOT EXISTS regiao (codigo text primary key not null, nome text not null)",
    "CREATE TABLE IF NOT EXISTS pais (codigo text primary key not null, nome text not null)",
    "CREATE TABLE IF NOT EXISTS departamento (codigo text primary key not null, nome text not null)",
    "CREATE TABLE IF NOT EXISTS cidade (codigo integer primary key not null, nome text not null, uf text not null, "
    "regiao text, subregiao text, inativo boolean)",
    "CREATE TABLE IF NOT EXISTS preposto (codigo integer not null primary key, nome text, cnpj text, senha text, "
    "representante integer, comissfat numeric(8,2), comissrec numeric(8,2))",
    "CREATE TABLE IF NOT EXISTS representante (codigo integer PRIMARY KEY NOT NULL, nome text NOT NULL, cnpj text NOT NULL, "
    "senha text, comissfat numeric(8,2), comissrec numeric(8,2))",
    "CREATE TABLE IF NOT EXISTS transportadora (codigo integer primary key not null, cnpj text not null, nome text not null, "
    "cidade text, rua text, bairro text, uf text)",
    "CREATE TABLE IF NOT EXISTS cliente (codigo integer primary key autoincrement not null, codigofabrica integer, "
    "nome text not null, lcred real not null, transportadora integer, preposto integer, tipofrete text, "
    "datacadastro date not null, fantasia text, cnpj text not null, grupo text, bloqueado boolean, representante integer, "
    "regiao text, situacao text DEFAULT A, bloq text)",
    "CREATE TABLE IF NOT EXISTS clienteendereco (codigo integer primary key autoincrement not null, rua text, bairro text, "
    "cidade text, cep text, tipo text, numero text, complemento text, cliente integer not null, uf text, pais text)",
    "CREATE TABLE IF NOT EXISTS tabelapreco (id integer primary key not null, codigo text, descricao text, bloqueada boolean, "
    "vigenciainicio date, vigenciafim date, todosrepres boolean, todosclientes boolean, "
    "prontaentrega boolean not null default 0)",
    "CREATE TABLE IF NOT EXISTS tabelaprecoclientes (codigo integer not null primary key, codtabelapreco integer, codcliente integer)",
    "CREATE TABLE IF NOT EXISTS tabelaprecorepres (codigo integer not null primary key, codtabelapreco integer, codrepres integer)",
    "CREATE TABLE IF NOT EXISTS tabelaprecoufreg (codigo integer primary key not null, tipo text, codregiao text, "
    "codtabelapreco integer)",
    "CREATE TABLE IF NOT EXISTS prazopagamento (id integer primary key not null, codigo text not null, descricao text not null, "
    "status text not null)",
    "CREATE TABLE IF NOT EXISTS tabelaprazo (codigo integer primary key not null, tabelapreco integer not null, "
    "prazopagamento integer not null, percacrescimo numeric(8,2))",
    "CREATE TABLE IF NOT EXISTS referencia (referencia text primary key not null, linha text, taminicial text not null, "
    "tamfinal text not null, tamanho text not null, descricao text, nome text)",
    "CREATE TABLE IF NOT EXISTS padronizacao (codigo integer primary key not null, ativo integer not null, "
    "descricao text not null, produto text not null, imagem blob, bloqueio text, padroniz text, thumb blob)",
    "CREATE TABLE IF NOT EXISTS tabelaprecoprods (codigo integer primary key not null, padronizacao integer, "
    "codtabpreco integer not null, referencia text not null, bloqueio text)",
    "CREATE TABLE IF NOT EXISTS pedido (codigo integer primary key autoincrement not null, numero text, emissao date, "
    "numerocliente text, tipo text not null, representante integer, preposto integer, tabelapreco integer not null, "
    "prazopagamento integer not null, cliente integer not null, quantidadetotal integer not null, "
    "valortotal numeric(15,2) not null, situacao text DEFAULT A, prontaentrega integer)",
};
} // namespace

FabricaDeTeste::FabricaDeTeste() {
    dmGlobal = new TdmGlobal;
    dmGlobal->FBanco = QStringLiteral("fabrica_teste.db");
    // The tables exist before the application opens the file, as after a catalogue download.
    {
        QSqlDatabase preparo = AbrirBanco(QStringLiteral("preparo"), TdmGlobal::DBPath(dmGlobal->FBanco));
        for (const char* sql : kTabelas)
            ExecutarSQL(preparo, QString::fromUtf8(sql));
    }
    FecharBanco(QStringLiteral("preparo"));
    dmGlobal->AbrirFabrica();
}

FabricaDeTeste::~FabricaDeTeste() {
    delete dmGlobal;
    dmGlobal = nullptr;
}

QSqlDatabase FabricaDeTeste::db() const { return dmGlobal->sqlConn(); }

void FabricaDeTeste::Inserir(const QString& tabela, const QString& colunas, const QVariantList& valores) {
    QStringList marcadores;
    for (int i = 0; i < valores.size(); ++i)
        marcadores.append(QStringLiteral(":v%1").arg(i));
    SqlQuery q(db(), QStringLiteral("insert into %1 (%2) values (%3)").arg(tabela, colunas, marcadores.join(QLatin1Char(','))));
    for (int i = 0; i < valores.size(); ++i)
        q.bind(marcadores[i], valores[i]);
    q.exec();
}

void FabricaDeTeste::Configurar(const QString& grupo, const QString& parametro, const QString& valor) {
    setConfiguracao(db(), grupo, parametro, valor);
}

void FabricaDeTeste::Executar(const QString& sql) { ExecutarSQL(db(), sql); }
