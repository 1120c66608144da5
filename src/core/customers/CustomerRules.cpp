/*
 * Checks a customer and its contacts before they are accepted, and prepares a customer for
 * editing. The validators return the first problem found, with an empty message meaning accepted,
 * so the order of the tests is the order in which the user meets them. Some tests depend on
 * settings read through the SettingsReader at each call. AplicarCEP works with ValidarCliente
 * through the Alterado mark, which brings a secondary address into the check.
 */
#include "CustomerRules.h"

#include "app/uFuncoes.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kGrupo = QStringLiteral("CADASTRO_CLIENTE");

// Only an exact "S" switches a rule on; a missing setting reads as empty and leaves it off.
bool ligado(const SettingsReader& configuracao, const char* parametro) {
    return configuracao(kGrupo, QString::fromLatin1(parametro), QString()) == QLatin1String("S");
}

// A missing or non-numeric setting gives 0, which validarEndereco takes as no minimum.
int minimo(const SettingsReader& configuracao, const char* parametro) {
    return configuracao(kGrupo, QString::fromLatin1(parametro), QString()).trimmed().toInt();
}

QString nomeDoEndereco(TIndiceEndereco indice) {
    switch (indice) {
    case ePrincipal:
        return QStringLiteral("principal");
    case eComercial:
        return QStringLiteral("comercial");
    case eCobranca:
        return QStringLiteral("de cobrança");
    case eEntrega:
        break;
    }
    return QStringLiteral("de entrega");
}

// The address index matters only for fields of an address; for the others it stays at the
// principal one.
TRecusaCliente recusa(const QString& mensagem, TCampoCliente campo, TIndiceEndereco endereco = ePrincipal) {
    return {mensagem, campo, endereco};
}

// Tests the fields in a fixed order and stops at the first refusal, which carries the field and
// the address it belongs to. The state (UF) is not tested.
TRecusaCliente validarEndereco(const TEndereco& e, TIndiceEndereco indice, int minimoRua, int minimoBairro) {
    const auto falta = [&](const char* oque, TCampoCliente campo) {
        return recusa(QStringLiteral("É necessário informar %1 no endereço %2 do cliente.")
                          .arg(QString::fromUtf8(oque), nomeDoEndereco(indice)),
                      campo, indice);
    };
    const auto curto = [&](const char* oque, int n, TCampoCliente campo) {
        return recusa(QStringLiteral("É necessário informar %1 com no mínimo %2 caracteres.")
                          .arg(QString::fromUtf8(oque))
                          .arg(n),
                      campo, indice);
    };
    if (e.CEP.trimmed().isEmpty()) return falta("o CEP", TCampoCliente::CEP);
    const QString rua = e.Rua.trimmed();
    if (rua.isEmpty()) return falta("a rua", TCampoCliente::Rua);
    // Lengths are counted without the outer spaces. With a minimum of 5, "Rua " counts as 3 and is
    // refused; with 0 or less any text that is not empty passes.
    if (minimoRua >= 1 && rua.size() < minimoRua) return curto("uma rua", minimoRua, TCampoCliente::Rua);
    if (e.Numero.trimmed().isEmpty()) return falta("o número", TCampoCliente::Numero);
    const QString bairro = e.Bairro.trimmed();
    if (bairro.isEmpty()) return falta("o bairro", TCampoCliente::Bairro);
    if (minimoBairro >= 1 && bairro.size() < minimoBairro)
        return curto("um bairro", minimoBairro, TCampoCliente::Bairro);
    if (e.Cidade.trimmed().isEmpty()) return falta("a cidade", TCampoCliente::Cidade);
    if (e.Pais.Nome.trimmed().isEmpty()) return falta("o país", TCampoCliente::Pais);
    return {};
}

} // namespace

TRecusaCliente ValidarCliente(const TCliente& c, const SettingsReader& configuracao) {
    if (c.Nome.trimmed().isEmpty())
        return recusa(QStringLiteral("É necessário informar o nome do cliente."), TCampoCliente::Nome);
    if (ligado(configuracao, "VALIDAR_INSCRICAO") && c.IE.trimmed().isEmpty())
        return recusa(QStringLiteral("É necessário informar IE/RG do cliente."), TCampoCliente::IE);
    if (ligado(configuracao, "VALIDAR_FONE") && c.Fone.trimmed().isEmpty())
        return recusa(QStringLiteral("É necessário informar o telefone do cliente."), TCampoCliente::Fone);
    if (c.Tipo.isEmpty())
        return recusa(QStringLiteral("É necessário informar o tipo do cliente."), TCampoCliente::Tipo);
    if (ligado(configuracao, "VALIDAR_EMAIL") && c.Email.trimmed().isEmpty())
        return recusa(QStringLiteral("É necessário informar o e-mail do cliente."), TCampoCliente::Email);
    const int minimoRua = minimo(configuracao, "TAM_CAMPO_ENDERECO");
    const int minimoBairro = minimo(configuracao, "TAM_CAMPO_BAIRRO");
    for (const TIndiceEndereco indice : {ePrincipal, eComercial, eCobranca, eEntrega}) {
        const TEndereco& e = c.Enderecos[indice];
        // The principal address is always checked; the other three only when marked as changed, so
        // untouched ones may stay empty.
        if (indice != ePrincipal && !e.Alterado) continue;
        if (TRecusaCliente r = validarEndereco(e, indice, minimoRua, minimoBairro); !r.Mensagem.isEmpty())
            return r;
    }
    return {};
}

// `substituido` is the position of the contact being edited; a new contact needs a value outside
// the list, such as -1, so that it is compared with all of them.
QString VerificarContato(const QList<TContato>& contatos, const TContato& contato, int substituido) {
    if (contato.Departamento.Codigo.isEmpty()) return QStringLiteral("Informe o departamento do contato.");
    if (contato.Contato.trimmed().isEmpty()) return QStringLiteral("Informe o nome do contato.");
    if (contato.EnviarNf && contato.Email.trimmed().isEmpty())
        return QStringLiteral("Informe o e-mail do contato.");
    for (int i = 0; i < contatos.size(); ++i) {
        // Without this an edited contact would be refused as a duplicate of its own old entry.
        if (i == substituido) continue;
        // The same name may appear in different departments; within one department "ANA" and "Ana"
        // count as the same contact.
        if (contatos[i].Contato.compare(contato.Contato, Qt::CaseInsensitive) == 0 &&
            contatos[i].Departamento.Codigo == contato.Departamento.Codigo)
            return QStringLiteral("Já existe um contato com estes dados.");
    }
    return {};
}

// May change the customer it is given: "R" becomes "A", in memory only, so the caller has to save
// it. "E" is refused and leaves the customer untouched, and any other situation passes without a
// change or a message.
TEdicaoCliente PrepararEdicaoCliente(TCliente& cliente) {
    if (cliente.Situacao == QLatin1String("E"))
        return {false,
                QStringLiteral("Este cliente foi enviado e aguarda a resposta da fábrica. Ele não pode ser "
                               "alterado agora.")};
    if (cliente.Situacao == QLatin1String("R")) {
        cliente.Situacao = QStringLiteral("A");
        return {true, QStringLiteral("As alterações deste cliente serão enviadas à fábrica na próxima "
                                     "sincronização.")};
    }
    return {};
}

QString AplicarCEP(TEndereco& endereco, const QString& resposta) {
    const QJsonObject json = QJsonDocument::fromJson(resposta.toUtf8()).object();
    const QString cidade = json.value(QStringLiteral("cidade")).toString();
    // Text that is not a JSON object also ends here, as its city reads as empty. Nothing has been
    // assigned yet, so the address keeps its old values.
    if (cidade.isEmpty()) return QStringLiteral("CEP não encontrado.");
    endereco.Cidade = RemoverAcentos(cidade).remove(QLatin1Char('\''));
    endereco.UF = json.value(QStringLiteral("uf")).toString();
    // Joins the street type and name with a space. If the answer has neither, a lone space
    // remains, which validarEndereco trims and reports as a missing street.
    endereco.Rua = json.value(QStringLiteral("tipo_logradouro")).toString() + QLatin1Char(' ') +
                   json.value(QStringLiteral("logradouro")).toString();
    endereco.Bairro = json.value(QStringLiteral("bairro")).toString();
    // Makes ValidarCliente check this address even when it is not the principal one, so the
    // number, which is not filled in here, is asked for if missing.
    endereco.Alterado = true;
    // The old coordinates belong to the previous street, so they are cleared along with it.
    endereco.Latitude = endereco.Longitude = 0;
    return {};
}
