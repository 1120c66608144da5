// Cities and customers, with their addresses and contacts.
#include "CatalogImporter.h"

#include <QHash>
#include <QSet>
#include <charconv>
#include <cmath>
#include <sqlite3.h>

namespace {

// The factory code as the integer column compares it: "0042" and 42 are the same customer.
QByteArray chaveFabrica(QByteArrayView texto) {
    // Reads the trimmed text as a number and writes it back as a plain integer: "0042" and "42.0"
    // both become "42". "12A" stops before its end, so it stays as text, as do fractions and the
    // empty string. The 9.0e15 limit stays below 2^53, where a double still holds each integer
    // exactly, and it also turns away infinity before the cast.
    const QByteArrayView t = texto.trimmed();
    double valor = 0;
    const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), valor);
    if (erro == std::errc() && fim == t.data() + t.size() && std::trunc(valor) == valor &&
        std::fabs(valor) < 9.0e15)
        return QByteArray::number(qint64(valor));
    return t.toByteArray();
}

// An integer cell needs no parsing. Other cells go through the text form, so stored codes and
// codes from the document end up as the same key.
QByteArray chaveFabrica(const SqlStatement& st, int coluna) {
    if (st.tipo(coluna) == SQLITE_INTEGER) return QByteArray::number(st.inteiro(coluna));
    return chaveFabrica(st.texto(coluna));
}

// Builds an array such as "[5,0,9]" for json_each, which lets a list of varying length travel as
// one bound parameter. An empty list gives "[]", which matches no row.
QByteArray listaJson(const QList<qint64>& codigos) {
    QByteArray r = "[";
    for (qint64 c : codigos) {
        if (r.size() > 1) r += ',';
        r += QByteArray::number(c);
    }
    return r + ']';
}

// Pairs each column with its JSON member. The order fixes the parameter numbers: these 21 entries
// take 1 to 21 in both the update and the insert, so an entry added here moves the parameters that
// follow. BLOQ_CL fills two columns, once read as yes/no and once as it came.
constexpr Coluna kCliente[] = {{"nome", "NOME_CL"},
                               {"tipofrete", "TPFRETE_CL"},
                               {"datacadastro", "DTCADAST_CL", Leitura::Data},
                               {"fantasia", "FANTAS_CL"},
                               {"datafundacao", "DTFUND_CL", Leitura::Data},
                               {"marca", "MARCA_CL"},
                               {"ie", "INSC_CL"},
                               {"cnpj", "CGC_CL"},
                               {"regimetributario", "REGIME_TRIBUTARIO_CL"},
                               {"fax", "FAX_CL"},
                               {"tipo", "TIPO_CL"},
                               {"grupo", "GRUPO_CL"},
                               {"suframainscricao", "INSCSUF_CL"},
                               {"suframavalidade", "DTVALID_SUFRAMA_CL", Leitura::Data},
                               {"homepage", "HPAGE_CL"},
                               {"email", "EMAIL_CL"},
                               {"obsrepres", "OBSREPRES_CL"},
                               {"bloqueado", "BLOQ_CL", Leitura::SimNao},
                               {"bloq", "BLOQ_CL"},
                               {"regiao", "REGIAO_CL"},
                               {"fone", "FONE_CL"}};

constexpr Coluna kEndereco[] = {{"rua", "RUA_EN"},           {"bairro", "BAIRRO_EN"}, {"cidade", "CIDADE_EN"},
                                {"cep", "CEP_EN"},           {"tipo", "TIPO_EN"},     {"numero", "NUMERO_EN"},
                                {"complemento", "COMPL_EN"}, {"uf", "UF_EN"},         {"pais", "PAIS_EN"}};

constexpr Coluna kContato[] = {{"departamento", "DEPARTAMENTO"},
                               {"email", "EMAIL"},
                               {"contato", "CONTATO"},
                               {"fone", "TELEFONE"},
                               {"enviarnf", "ENVIARNF"}};

// Builds the update with the mapped columns first, then preposto, representante and codigo as
// parameters 22, 23 and 24. The coalesce keeps the stored preposto when null is bound.
QString sqlAtualizarCliente() {
    QStringList atribuicoes;
    for (const Coluna& c : kCliente)
        atribuicoes.append(QStringLiteral("%1=?").arg(QLatin1String(c.coluna)));
    return QStringLiteral("update cliente set %1, preposto=coalesce(?, preposto), representante=?, lcred=0, "
                          "situacao='R' where codigo=?")
        .arg(atribuicoes.join(','));
}

QString sqlInserirCliente() {
    // The three parameters here follow the update's order, with codigofabrica where the update has
    // codigo. ImportarCliente relies on this to bind either statement with the same code.
    static constexpr Fixo fixos[] = {{"preposto", "?"},
                                     {"representante", "?"},
                                     {"codigofabrica", "?"},
                                     {"lcred", "0"},
                                     {"situacao", "'R'"}};
    return SqlInsercao("cliente", kCliente, fixos);
}

} // namespace

// Inserts or updates cities by code. In attended-cities mode the document is the full list of
// attended cities, so those it leaves out end up inactive and their customers are released from
// the representative.
void CatalogImporter::ImportarCidade(const JsonArrayView& json, bool UpdateProgress) {
    const bool atendidas = modoCidadesAtendidas();
    // Must come before the upserts: each city in the document then sets itself back to inativo=0,
    // and the ones still at 1 are those not sent.
    if (atendidas) ExecutarSQL(FHandle, QStringLiteral("update cidade set inativo = 1"));
    SqlStatement gravar(FHandle,
                        QStringLiteral("insert into cidade (codigo, uf, nome, regiao, subregiao, inativo) "
                                       "values (?, ?, ?, ?, ?, 0) on conflict (codigo) do update set "
                                       "uf=excluded.uf, nome=excluded.nome, regiao=excluded.regiao, "
                                       "subregiao=excluded.subregiao, inativo=0"),
                        &FLog);
    Progresso progresso(*this, UpdateProgress);
    json.paraCada([&](const JsonObjectView& e) {
        progresso.avancar();
        const QByteArrayView nome = e.texto(QLatin1String("NOME_CI"));
        // A city without a name is not written, so in attended mode an existing row with its code
        // stays inactive. The progress has already advanced for it.
        if (nome.isEmpty()) return;
        gravar.bind(1, e.getInt(QLatin1String("COD_CI")))
            .bind(2, e.texto(QLatin1String("UF_CI")))
            .bind(3, nome)
            .bind(4, e.texto(QLatin1String("REGIAO_CI")))
            .bind(5, e.texto(QLatin1String("SUBREGIAO_CI")));
        gravar.exec();
    });
    // Customers whose main address lies outside the attended cities no longer belong to the representative.
    if (atendidas)
        ExecutarSQL(
            FHandle,
            QStringLiteral("update cliente set representante = 0 where situacao = 'R' and codigo not in "
                           "(select e.cliente from clienteendereco e join cidade c on c.nome = e.cidade "
                           "and c.uf = e.uf where e.tipo = '00' and c.inativo = 0)"));
}

// Two passes: the customers first, then one delete of all their addresses and contacts (the tables have no
// index on the customer, so one delete per customer would read them once per customer), then the new rows.
// A customer edited on the device ("A") or waiting for its upload's answer ("E") keeps its own data: the
// factory's copy comes with a later update, once the upload is answered.
void CatalogImporter::ImportarCliente(const JsonArrayView& json, bool UpdateProgress) {
    const bool atendidas = modoCidadesAtendidas();
    // Maps the normalised factory code to the local `codigo`, so the document's customers are
    // matched in memory instead of by one query each.
    QHash<QByteArray, qint64> porFabrica;
    QSet<qint64> naoEnviados;
    {
        // The inner block finishes this read before the statements below begin to write to the
        // same table. Rows with no factory code cannot match an element and are left out.
        SqlStatement todos(FHandle,
                           QStringLiteral("select codigofabrica, codigo, situacao in ('A', 'E') from cliente "
                                          "where codigofabrica is not null"),
                           &FLog);
        while (todos.next()) {
            porFabrica.insert(chaveFabrica(todos, 0), todos.inteiro(1));
            if (todos.inteiro(2) != 0) naoEnviados.insert(todos.inteiro(1));
        }
    }
    SqlStatement atualizar(FHandle, sqlAtualizarCliente(), &FLog);
    SqlStatement inserir(FHandle, sqlInserirCliente(), &FLog);
    // Holds one entry per JSON element, in document order, with 0 for a customer left alone; the
    // second pass finds its customer by this position. If the elements are customer 5, a customer
    // waiting for upload, and customer 5 again, the list is 5, 0, 5 and `ultimoElemento` maps 5 to
    // position 2.
    QList<qint64> codigos;
    QHash<qint64, int> ultimoElemento; // a customer sent twice keeps the addresses of its last element
    Progresso progresso(*this, UpdateProgress);
    json.paraCada([&](const JsonObjectView& e) {
        const QByteArrayView codFabrica = e.texto(QLatin1String("COD_CL"));
        const QByteArray chave = chaveFabrica(codFabrica);
        const auto existente = porFabrica.constFind(chave);
        if (existente != porFabrica.cend() && naoEnviados.contains(*existente)) {
            codigos.append(0); // left as it is, addresses and contacts included
            progresso.avancar();
            return;
        }
        // Known customers are updated and new ones inserted. Both statements take the same
        // parameters up to the last one.
        SqlStatement& st = existente != porFabrica.cend() ? atualizar : inserir;
        int i = VincularColunas(st, 1, e, kCliente);
        // An empty PREPOS_CL is bound as null: the update then keeps the stored preposto, and an
        // insert leaves it null.
        const QByteArrayView preposto = e.texto(QLatin1String("PREPOS_CL"));
        if (preposto.isEmpty())
            st.bindNull(i++);
        else
            st.bind(i++, preposto);
        // In attended mode the customers go to the logged-in representative, whatever the element
        // says.
        st.bind(i++, atendidas ? FRepresLogado : e.getInt(QLatin1String("REPRES_CLIENTE")));
        qint64 codigo = 0;
        if (existente != porFabrica.cend()) {
            codigo = *existente;
            st.bind(i, codigo).exec();
        } else {
            st.bind(i, codFabrica).exec();
            // The row id serves as the new customer's `codigo`. It has to be read before another
            // insert on this connection replaces it.
            codigo = sqlite3_last_insert_rowid(FHandle);
            // Makes a second element with the same factory code update this row instead of
            // inserting the customer twice.
            porFabrica.insert(chave, codigo);
        }
        ultimoElemento.insert(codigo, int(codigos.size()));
        codigos.append(codigo);
        progresso.avancar();
    });

    // Customers left alone appear here only as 0, so the deletes do not reach their addresses and
    // contacts.
    const QByteArray lista = listaJson(codigos);
    for (const char* tabela : {"clienteendereco", "clientecontato"})
        SqlStatement(FHandle,
                     QStringLiteral("delete from %1 where cliente in (select value from json_each(?))")
                         .arg(QLatin1String(tabela)),
                     &FLog)
            .bind(1, QByteArrayView(lista))
            .exec();

    static constexpr Fixo doCliente[] = {{"cliente", "?"}};
    SqlStatement endereco(FHandle, SqlInsercao("clienteendereco", kEndereco, doCliente), &FLog);
    SqlStatement contato(FHandle, SqlInsercao("clientecontato", kContato, doCliente), &FLog);
    int indice = 0;
    json.paraCada([&](const JsonObjectView& e) {
        // Counted before the early return below, because skipped elements have a position in
        // `codigos` too. Both passes must visit the elements in the same order.
        const int atual = indice++;
        const qint64 codigo = codigos.at(atual);
        // Of a customer sent more than once, only the last element writes. In the 5, 0, 5 example,
        // positions 0 and 1 return here and position 2 goes on.
        if (codigo == 0 || ultimoElemento.value(codigo) != atual) return;
        for (auto [st, membro, colunas] : {std::tuple{&endereco, "ENDERECOS", Colunas(kEndereco)},
                                           std::tuple{&contato, "CONTATOS", Colunas(kContato)}}) {
            // Structured bindings are captured by copy: clang does not capture them implicitly.
            e.getJSONArray(QLatin1String(membro))
                .paraCada([&, st = st, colunas = colunas](const JsonObjectView& filho) {
                    const int i = VincularColunas(*st, 1, filho, colunas);
                    // The customer's code follows the mapped columns: parameter 10 after the nine
                    // of an address, 6 after the five of a contact.
                    st->bind(i, codigo).exec();
                });
        }
    });
}
