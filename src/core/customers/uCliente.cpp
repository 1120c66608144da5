/*
 * Builds the customer object and its JSON document, and converts text to and from a form in which
 * every UTF-8 byte appears as one Windows-1252 character. The constructor gives each address slot
 * its type code, and the document builder later uses that code to tell the principal address from
 * the additional ones. The principal goes into the customer's own fields, the others into an
 * array. Both text conversions share one table, so a change to it affects the two directions
 * together.
 */
#include "uCliente.h"

#include "app/Formatos.h"
#include "json/uVXJson.h"

#include <QHash>

namespace {

// Windows-1252's characters for the bytes 0x80 to 0x9F; the rest of the page is Latin-1.
constexpr char16_t kFaixa80[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                   0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes outside the table's range have the same number as their character. Inside it, 0x80 becomes
// U+20AC, while an entry such as 0x81 maps to itself so that it can be turned back.
QChar caractereDoByte(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? QChar(kFaixa80[byte - 0x80]) : QChar(byte);
}

// Days since 30 December 1899, the fraction being the time of day, as "0.00".
QString DiaSerial(const QDate& data) {
    if (!data.isValid()) return QStringLiteral("0.00");
    // The decimals are zero for every date, as a QDate has no time of day. 1 January 1900 is two
    // days after the base and gives "2.00".
    return FormatFloat(QStringLiteral("######0.00"), double(QDate(1899, 12, 30).daysTo(data)),
                       FormatoInvariante());
}

// An unset date gives an empty text here, unlike the "0.00" of DiaSerial.
QString dataTexto(const QDate& data) {
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Adds to the customer's own object instead of creating one, since the principal address is not an
// element of ENDERECOS.
void enderecoPrincipal(TJSONObject& json, const TEndereco& e) {
    json.put("RUA_CL", e.Rua)
        .put("CIDADE_CL", e.Cidade)
        .put("BAIRRO_CL", e.Bairro)
        .put("CEP_CL", e.CEP)
        .put("UF_CL", e.UF)
        .put("PAIS_CL", e.Pais.Codigo)
        .put("ENDER_NUMERO_CL", e.Numero)
        .put("ENDER_COMPL_CL", e.Complemento);
}

// The customer code is the constant 0 in every element; the enclosing document carries the
// customer's codes.
std::unique_ptr<TJSONObject> enderecoAdicional(const TEndereco& e) {
    auto json = std::make_unique<TJSONObject>();
    json->put("CODCLI_EN", 0)
        .put("TIPO_EN", e.Tipo)
        .put("BAIRRO_EN", e.Bairro)
        .put("CIDADE_EN", e.Cidade)
        .put("CEP_EN", e.CEP)
        .put("UF_EN", e.UF)
        .put("PAIS_EN", e.Pais.Codigo)
        .put("NUMERO_EN", e.Numero)
        .put("COMPL_EN", e.Complemento)
        .put("RUA_EN", e.Rua);
    return json;
}

// Only the department's code is sent, not its name.
std::unique_ptr<TJSONObject> contato(const TContato& c) {
    auto json = std::make_unique<TJSONObject>();
    json->put("CONTATO_CO", c.Contato)
        .put("DEPTO_CO", c.Departamento.Codigo)
        .put("EMAIL_CO", c.Email)
        .put("TELEFONE_CO", c.Fone)
        .put("ENVIA_NFE_CO", c.EnviarNf ? "S" : "N");
    return json;
}

} // namespace

// The enum value is the position in the table, so the two must keep the same order and the index
// must lie within it. The codes do not follow the index: position 1 is "03".
QString TipoEndereco(TIndiceEndereco indice) {
    static const char* const kTipos[] = {"00", "03", "01", "02"};
    return QString::fromLatin1(kTipos[indice]);
}

// The types must be set before an address is loaded or sent, because rows are matched to slots by
// Tipo and not by position.
TCliente::TCliente() {
    for (int i = ePrincipal; i <= eEntrega; ++i)
        Enderecos[i].Tipo = TipoEndereco(TIndiceEndereco(i));
}

// Assigning a freshly built customer also restores the address types, which clearing the fields
// one by one would lose.
void TCliente::Limpar() {
    *this = TCliente();
}

std::unique_ptr<TJSONObject> TCliente::DocumentoJSON() const {
    auto json = std::make_unique<TJSONObject>();
    // The two dates differ in form: the founding date is dd/MM/yyyy text, the SUFRAMA validity a
    // day serial. BLOQ_CL is the constant "R" whatever Bloqueado holds, and only ObsRepres goes
    // through the byte conversion.
    json->put("CODIGO", Codigo)
        .put("COD_CL", CodigoFabrica)
        .put("NOME_CL", Nome)
        .put("FANTAS_CL", Fantasia)
        .put("DTFUND_CL", dataTexto(DataFundacao))
        .put("CGC_CL", CNPJ)
        .put("INSC_CL", IE)
        .put("MARCA_CL", Marca)
        .put("REGIME_TRIBUTARIO_CL", RegimeTributario)
        .put("FONE_CL", Fone)
        .put("FAX_CL", Fax)
        .put("TIPO_CL", Tipo)
        .put("GRUPO_CL", Grupo)
        .put("REGIAO_CL", Regiao)
        .put("INSCSUF_CL", SuframaInscricao)
        .put("DTVALID_SUFRAMA_CL", DiaSerial(SuframaValidade))
        .put("HPAGE_CL", Homepage)
        .put("EMAIL_CL", Email)
        .put("OBSREPRES_CL", ParaWindows1252(ObsRepres))
        .put("BLOQ_CL", "R")
        .put("REPRES_CL", Representante)
        .put("PREPOS_CL", Preposto);
    enderecoPrincipal(*json, Enderecos[ePrincipal]);
    // ENDERECOS is present even when it has no elements, whereas CONTATOS is left out for a
    // customer without contacts.
    auto adicionais = std::make_unique<TJSONArray>();
    for (const TEndereco& e : Enderecos)
        if (e.Tipo != QLatin1String("00") && e.Alterado) adicionais->addJSONObject(enderecoAdicional(e));
    json->put("ENDERECOS", std::move(adicionais));
    if (!Contatos.isEmpty()) {
        auto contatos = std::make_unique<TJSONArray>();
        for (const TContato& c : Contatos)
            contatos->addJSONObject(contato(c));
        json->put("CONTATOS", std::move(contatos));
    }
    return json;
}

QString TCliente::toJSON() const {
    return DocumentoJSON()->ToString();
}

// Each UTF-8 byte becomes a character of its own, so accented text grows: "ã" is the bytes C3 A3
// and comes out as "Ã£". ASCII text is unchanged.
QString ParaWindows1252(const QString& texto) {
    const QByteArray bytes = texto.toUtf8();
    QString resultado;
    resultado.reserve(bytes.size());
    for (const char byte : bytes)
        resultado.append(caractereDoByte(static_cast<unsigned char>(byte)));
    return resultado;
}

QString DeWindows1252(const QString& texto) {
    // The reverse of the table, built once on the first call.
    static const QHash<char16_t, char> kBytes = [] {
        QHash<char16_t, char> bytes;
        for (int i = 0; i < 32; ++i)
            bytes.insert(kFaixa80[i], char(0x80 + i));
        return bytes;
    }();
    QByteArray bytes;
    bytes.reserve(texto.size());
    for (const QChar c : texto) {
        // A character missing from the table keeps its low eight bits. That is exact for what
        // ParaWindows1252 produces, so "Ã£" gives C3 A3 and then "ã" again; any other character
        // above U+00FF loses its high bits.
        const auto byte = kBytes.constFind(c.unicode());
        bytes.append(byte != kBytes.cend() ? *byte : char(c.unicode() & 0xFF));
    }
    return QString::fromUtf8(bytes);
}
