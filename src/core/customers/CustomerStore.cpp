/*
 * Loads and saves a customer together with its addresses and contacts through bound SQL
 * statements, and answers whether it may be deleted. Loading fills the header first, because the
 * address and contact readers select by the Codigo that the header step puts into the object.
 * Saving writes the header first for the same reason: a new customer has no key until its row
 * exists. The dependent rows are not updated in place but deleted and inserted again, so the
 * object must hold all of them before it is saved. One transaction covers the whole save.
 */
#include "CustomerStore.h"

#include "orders/SqlValues.h"
#include "store/Database.h"

#include <QSqlRecord>

namespace {

// The date columns that an update treats specially in gravarCabecalho. The spelling must match the
// column list there exactly, since the lookup compares the names as text.
const QStringList kDatas = {QStringLiteral("datacadastro"), QStringLiteral("datafundacao"),
                            QStringLiteral("suframavalidade")};

// The table name is put into the statement text because SQL cannot bind an identifier, so pass
// fixed names only and leave user input to the bound code. An empty code skips the query, and a
// code without a row gives an empty name.
QString nomePorCodigo(const QSqlDatabase& db, const QString& tabela, const QString& codigo) {
    if (codigo.isEmpty()) return {};
    SqlQuery q(db, QStringLiteral("select nome from %1 where codigo = :codigo").arg(tabela));
    q.bind("codigo", codigo).exec();
    return q.next() ? q.value(0).toString() : QString();
}

// Reads the row the query currently stands on, so the caller must have had a successful next()
// first. UltimaTabela and UltimoPrazo are only read here: gravarCabecalho does not write them, and
// changing them in the object has no effect on the stored row.
void lerCabecalho(SqlQuery& q, TCliente& c) {
    c.Codigo = q.value("codigo").toInt();
    c.CodigoFabrica = q.value("codigofabrica").toInt();
    c.Nome = q.value("nome").toString();
    c.LCred = q.value("lcred").toDouble();
    c.Preposto = q.value("preposto").toInt();
    c.TipoFrete = q.value("tipofrete").toString();
    c.DataCadastro = LerData(q.value("datacadastro"));
    c.Fantasia = q.value("fantasia").toString();
    c.DataFundacao = LerData(q.value("datafundacao"));
    c.CNPJ = q.value("cnpj").toString();
    c.IE = q.value("ie").toString();
    c.RegimeTributario = q.value("regimetributario").toString();
    c.Fone = q.value("fone").toString();
    c.Fax = q.value("fax").toString();
    c.Tipo = q.value("tipo").toString();
    c.Grupo = q.value("grupo").toString();
    c.Regiao = q.value("regiao").toString();
    c.SuframaInscricao = q.value("suframainscricao").toString();
    c.SuframaValidade = LerData(q.value("suframavalidade"));
    c.Homepage = q.value("homepage").toString();
    c.Email = q.value("email").toString();
    c.Bloqueado = LerBooleano(q.value("bloqueado"));
    c.Marca = q.value("marca").toString();
    c.Representante = q.value("representante").toInt();
    c.Latitude = q.value("latitude").toDouble();
    c.Longitude = q.value("longitude").toDouble();
    c.ObsRepres = q.value("obsrepres").toString();
    c.Situacao = q.value("situacao").toString();
    c.UltimaTabela = q.value("ultimatabela").toInt();
    c.UltimoPrazo = q.value("ultimoprazo").toInt();
}

// Puts each row into the slot that has the same type code, which relies on the codes the TCliente
// constructor assigns. A row whose type matches no slot is skipped, and of two rows with one type
// the later read wins.
void lerEnderecos(const QSqlDatabase& db, TCliente& c) {
    SqlQuery q(db, QStringLiteral("select * from clienteendereco where cliente = :cliente order by tipo"));
    q.bind("cliente", c.Codigo).exec();
    while (q.next()) {
        const QString tipo = q.value("tipo").toString();
        for (int i = ePrincipal; i <= eEntrega; ++i) {
            TEndereco& e = c.Enderecos[i];
            if (e.Tipo != tipo) continue;
            e.Rua = q.value("rua").toString();
            e.Numero = q.value("numero").toString();
            e.Complemento = q.value("complemento").toString();
            e.Bairro = q.value("bairro").toString();
            e.Cidade = q.value("cidade").toString();
            e.UF = q.value("uf").toString();
            e.CEP = q.value("cep").toString();
            e.Pais = {q.value("pais").toString(), nomePorCodigo(db, "pais", q.value("pais").toString())};
            // Marks the loaded address for writing. Without the flag the next save would delete
            // the row in apagarDependentes and gravarEnderecos would not insert it again. The
            // principal is written regardless, so it does not need the flag.
            e.Alterado = i != ePrincipal;
        }
    }
}

// Appends to the list without clearing it, so it expects a customer whose Contatos is still empty,
// as CarregarCliente provides.
void lerContatos(const QSqlDatabase& db, TCliente& c) {
    SqlQuery q(db, QStringLiteral("select * from clientecontato where cliente = :cliente order by codigo"));
    q.bind("cliente", c.Codigo).exec();
    while (q.next()) {
        TContato contato;
        contato.Contato = q.value("contato").toString();
        const QString departamento = q.value("departamento").toString();
        contato.Departamento = {departamento, nomePorCodigo(db, "departamento", departamento)};
        contato.Fone = q.value("fone").toString();
        contato.Email = q.value("email").toString();
        contato.EnviarNf = LerBooleano(q.value("enviarnf"));
        c.Contatos.append(contato);
    }
}

// Inserts or updates the main row, and on an insert stores the key the database gave in c.Codigo.
// A positive code that has no row also counts as new; the insert does not name codigo, so that
// customer ends up with the key the database assigns.
void gravarCabecalho(const QSqlDatabase& db, TCliente& c) {
    // The lookup runs only for a positive code, because the || stops at the first condition
    // otherwise.
    const bool novo = c.Codigo <= 0 || [&] {
        SqlQuery existe(db, QStringLiteral("select 1 from cliente where codigo = :codigo"));
        existe.bind("codigo", c.Codigo).exec();
        return !existe.next();
    }();
    // Both statements are built from this one list. Each name needs a bind of the same name below,
    // and the separator must stay a comma and exactly one blank, since the replace and the split
    // both depend on it.
    const QString colunas = QStringLiteral(
        "codigofabrica, nome, lcred, preposto, tipofrete, datacadastro, fantasia, datafundacao, cnpj, ie, "
        "regimetributario, fone, fax, tipo, grupo, suframainscricao, suframavalidade, homepage, email, "
        "bloqueado, bloq, marca, representante, latitude, longitude, obsrepres, regiao, situacao");
    QString sql;
    if (novo) {
        // Turns the names into placeholders: "nome, lcred" becomes "nome, :lcred" by the replace,
        // and the prepend adds the first colon to give ":nome, :lcred".
        QString valores = colunas;
        valores.replace(QLatin1String(", "), QLatin1String(", :")).prepend(':');
        sql = QStringLiteral("insert into cliente (%1) values (%2)").arg(colunas, valores);
    } else {
        // An ordinary column gives "nome = :nome", a date column "datafundacao =
        // coalesce(:datafundacao, datafundacao)". As a consequence, a date already stored cannot
        // be emptied by saving the customer without it.
        QStringList atribuicoes;
        // A date that is not set keeps what the row holds.
        for (const QString& coluna : colunas.split(QStringLiteral(", ")))
            atribuicoes << (kDatas.contains(coluna) ? QStringLiteral("%1 = coalesce(:%1, %1)").arg(coluna)
                                                    : QStringLiteral("%1 = :%1").arg(coluna));
        sql = QStringLiteral("update cliente set %1 where codigo = :codigo").arg(atribuicoes.join(", "));
    }
    SqlQuery q(db, sql);
    // The value of bloq is the fixed text "R" on inserts and updates alike, independent of
    // Bloqueado, which goes to its own column as 1 or 0.
    q.bind("codigofabrica", c.CodigoFabrica)
        .bind("nome", TextoSql(c.Nome))
        .bind("lcred", c.LCred)
        .bind("preposto", c.Preposto)
        .bind("tipofrete", TextoSql(c.TipoFrete))
        .bind("datacadastro", DataSql(c.DataCadastro))
        .bind("fantasia", TextoSql(c.Fantasia))
        .bind("datafundacao", DataSql(c.DataFundacao))
        .bind("cnpj", TextoSql(c.CNPJ))
        .bind("ie", TextoSql(c.IE))
        .bind("regimetributario", TextoSql(c.RegimeTributario))
        .bind("fone", TextoSql(c.Fone))
        .bind("fax", TextoSql(c.Fax))
        .bind("tipo", TextoSql(c.Tipo))
        .bind("grupo", TextoSql(c.Grupo))
        .bind("suframainscricao", TextoSql(c.SuframaInscricao))
        .bind("suframavalidade", DataSql(c.SuframaValidade))
        .bind("homepage", TextoSql(c.Homepage))
        .bind("email", TextoSql(c.Email))
        .bind("bloqueado", c.Bloqueado ? 1 : 0)
        .bind("bloq", QStringLiteral("R"))
        .bind("marca", TextoSql(c.Marca))
        .bind("representante", c.Representante)
        .bind("latitude", c.Latitude)
        .bind("longitude", c.Longitude)
        .bind("obsrepres", TextoSql(c.ObsRepres))
        .bind("regiao", TextoSql(c.Regiao))
        .bind("situacao", TextoSql(c.Situacao));
    // Only the update text contains :codigo, in its where clause.
    if (!novo) q.bind("codigo", c.Codigo);
    q.exec();
    if (novo) {
        // The row id belongs to the connection and changes with its next insert, so it has to be
        // read on the same db before the addresses and contacts are written.
        SqlQuery id(db, QStringLiteral("SELECT last_insert_rowid() as id"));
        id.exec();
        id.next();
        c.Codigo = id.value(0).toInt();
    }
}

// Only inserts, so the old rows must be gone already or they would be doubled. The principal
// address gets a row even when its fields are blank.
void gravarEnderecos(const QSqlDatabase& db, const TCliente& c) {
    for (int i = ePrincipal; i <= eEntrega; ++i) {
        const TEndereco& e = c.Enderecos[i];
        // An additional address nobody typed in gets no row, and one whose flag was cleared
        // disappears from the database with this save.
        if (i != ePrincipal && !e.Alterado) continue;
        SqlQuery(db, QStringLiteral("insert into clienteendereco (rua, bairro, cidade, cep, tipo, numero, "
                                    "complemento, cliente, uf, pais) values (:rua, :bairro, :cidade, :cep, "
                                    ":tipo, :numero, :complemento, :cliente, :uf, :pais)"))
            .bind("rua", TextoSql(e.Rua))
            .bind("bairro", TextoSql(e.Bairro))
            .bind("cidade", TextoSql(e.Cidade))
            .bind("cep", TextoSql(e.CEP))
            .bind("tipo", e.Tipo)
            .bind("numero", TextoSql(e.Numero))
            .bind("complemento", TextoSql(e.Complemento))
            .bind("cliente", c.Codigo)
            .bind("uf", TextoSql(e.UF))
            .bind("pais", TextoSql(e.Pais.Codigo))
            .exec();
    }
}

// Writes the contacts in list order, again relying on the earlier delete. A contact removed from
// the list is thereby removed from the table.
void gravarContatos(const QSqlDatabase& db, const TCliente& c) {
    for (const TContato& contato : c.Contatos)
        SqlQuery(db,
                 QStringLiteral("insert into clientecontato (departamento, email, fone, enviarnf, contato, "
                                "cliente) values (:departamento, :email, :fone, :enviarnf, :contato, "
                                ":cliente)"))
            .bind("departamento", TextoSql(contato.Departamento.Codigo))
            .bind("email", TextoSql(contato.Email))
            .bind("fone", TextoSql(contato.Fone))
            .bind("enviarnf", contato.EnviarNf ? 1 : 0)
            .bind("contato", TextoSql(contato.Contato))
            .bind("cliente", c.Codigo)
            .exec();
}

// Takes the code after gravarCabecalho has settled it; the code held before that may not be the
// customer's key.
void apagarDependentes(const QSqlDatabase& db, int codigo) {
    SqlQuery(db, QStringLiteral("delete from clientecontato where cliente = :cliente"))
        .bind("cliente", codigo)
        .exec();
    SqlQuery(db, QStringLiteral("delete from clienteendereco where cliente = :cliente"))
        .bind("cliente", codigo)
        .exec();
}

// The statement must name its parameter :cliente and return the count in its first column.
int contar(const QSqlDatabase& db, const QString& sql, int cliente) {
    SqlQuery q(db, sql);
    q.bind("cliente", cliente).exec();
    return q.next() ? q.value(0).toInt() : 0;
}

} // namespace

// Builds the customer in memory and stores nothing; the database is used only to look up the
// country's name. If that row is absent the name stays empty while the code "030" is still set.
TCliente NovoCliente(const QSqlDatabase& db, const QString& cnpj, int representante, int preposto,
                     const QDate& hoje) {
    TCliente c;
    c.CNPJ = cnpj;
    c.Representante = representante;
    c.Preposto = preposto;
    c.DataFundacao = c.DataCadastro = c.SuframaValidade = hoje;
    const QString brasil = QStringLiteral("030");
    c.Enderecos[ePrincipal].Pais = {brasil, nomePorCodigo(db, QStringLiteral("pais"), brasil)};
    return c;
}

TCliente CarregarCliente(const QSqlDatabase& db, int codigo) {
    TCliente cliente;
    SqlQuery q(db, QStringLiteral("select * from cliente where codigo = :codigo"));
    q.bind("codigo", codigo).exec();
    // Returns before the address and contact readers run, so the caller gets a customer as its
    // constructor leaves it.
    if (!q.next()) return cliente;
    lerCabecalho(q, cliente);
    lerEnderecos(db, cliente);
    lerContatos(db, cliente);
    return cliente;
}

// The order matters: the header gives the key, the delete clears the old rows under it, and the
// inserts then use it. An exception in one of these steps skips the commit.
void GravarCliente(const QSqlDatabase& db, TCliente& cliente) {
    // Kept because gravarCabecalho changes Codigo before the commit. If a contact insert then
    // failed, the object would carry a key whose row was not stored.
    const int codigoAntes = cliente.Codigo;
    try {
        // Declared inside the try block, so it is destroyed before the handler below restores the
        // code.
        Transacao transacao(db);
        gravarCabecalho(db, cliente);
        apagarDependentes(db, cliente.Codigo);
        gravarEnderecos(db, cliente);
        gravarContatos(db, cliente);
        transacao.commit();
    } catch (...) {
        // Nothing was stored: a new customer stays new.
        cliente.Codigo = codigoAntes;
        throw;
    }
}

// Orders are checked before visits, so a customer with both is told about the orders first. An
// empty text means that neither check objects.
QString RecusaExcluirCliente(const QSqlDatabase& db, int codigo) {
    if (contar(db, QStringLiteral("select count(*) as qtde from pedido p where p.cliente = :cliente"),
               codigo) > 0)
        return QStringLiteral(
            "Este cliente possui pedidos cadastrados. Exclua os pedidos antes de excluir o cliente.");
    // A visit with no situacao counts as "A" through the coalesce and blocks the deletion; visits
    // in a state other than "A" or "E" do not.
    if (contar(db,
               QStringLiteral("select count(*) from visita where cliente = :cliente and "
                              "coalesce(situacao, 'A') in ('A', 'E')"),
               codigo) > 0)
        return QStringLiteral(
            "Este cliente possui visitas cadastradas. Exclua as visitas antes de excluir o cliente.");
    return {};
}
