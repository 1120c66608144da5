/*
 * Builds the names, phones, e-mail addresses and postal addresses used by the generators. Random
 * values come from the caller's DemoRandom, so every draw moves that stream forward and adding or
 * reordering draws changes everything generated later. Street and district are the exception: they
 * are derived from the postal code alone, through a private generator. Domains and e-mail names
 * pass through one accent-stripping helper, which keeps a cache per thread.
 */
#include "data/DemoFaker.h"

#include <QHash>

namespace servers::DemoFaker {

namespace {

QString ddd(const QString& uf) {
    static const QHash<QString, QString> codigos = {
        {"SP", "11"}, {"RJ", "21"}, {"MG", "31"}, {"ES", "27"}, {"RS", "51"}, {"PR", "41"}, {"SC", "48"},
        {"DF", "61"}, {"GO", "62"}, {"MT", "65"}, {"MS", "67"}, {"BA", "71"}, {"PE", "81"}, {"CE", "85"},
        {"RN", "84"}, {"PB", "83"}, {"AL", "82"}, {"SE", "79"}, {"PI", "86"}, {"MA", "98"}, {"AM", "92"},
        {"PA", "91"}, {"RO", "69"}, {"AC", "68"}, {"AP", "96"}, {"RR", "95"}, {"TO", "63"}};
    // A state that is not in the table, including an empty or lower-case one, gets the São Paulo
    // code 11 instead of an empty area code.
    return codigos.value(uf, QStringLiteral("11"));
}

QString palavraSemEspacos(const QString& texto) {
    QString limpo;
    // Stripping accents first turns "Calçados" into plain "calcados"; spaces, hyphens and
    // apostrophes are then dropped because the result goes into domains and e-mail names.
    for (QChar c : semAcentosMinusculo(texto))
        if (c.isLetterOrNumber()) limpo.append(c);
    return limpo;
}

} // namespace

QString semAcentosMinusculo(const QString& texto) {
    // The words come from short lists: remember them, decomposing is slow for tens of thousands of customers.
    thread_local QHash<QString, QString> vistos;
    // The key is the text as it was passed in, so "Ana" and "ANA" take two entries. Entries stay
    // for the life of the thread, so the cache suits repeated words better than unbounded text.
    const auto it = vistos.constFind(texto);
    if (it != vistos.constEnd()) return *it;
    QString limpo;
    // Form D splits "ç" into "c" plus a combining mark, and skipping the non-spacing marks leaves
    // the bare letter.
    for (QChar c : texto.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing) limpo.append(c);
    limpo = limpo.toLower();
    vistos.insert(texto, limpo);
    return limpo;
}

QString nomePessoa(DemoRandom& random) {
    QString nome = random.pick(PrenomesBrasil()) + ' ' + random.pick(SobrenomesBrasil());
    // About six names in ten get a second surname, drawn independently of the first.
    if (random.chance(0.6)) nome += ' ' + random.pick(SobrenomesBrasil());
    return nome;
}

QString razaoRepresentacao(DemoRandom& random, const QString& pessoa) {
    // Section -1 is the last word, so a person ending in "Lima" may give "Lima & Filhos
    // Representações".
    const QString sobrenome = pessoa.section(' ', -1);
    static const QList<QString> formas = {QStringLiteral("%1 Representações Comerciais Ltda"),
                                          QStringLiteral("%1 & Filhos Representações"),
                                          QStringLiteral("Representações %1 Ltda ME")};
    return random.pick(formas).arg(sobrenome);
}

QPair<QString, QString> loja(DemoRandom& random) {
    const QString fantasia = random.pick(TiposLoja()) + ' ' + random.pick(PalavrasLojas());
    static const QList<QString> sufixos = {QStringLiteral(" Ltda"), QStringLiteral(" Eireli"),
                                           QStringLiteral(" ME"), QStringLiteral(" Comércio Ltda")};
    // The legal name extends the trade name, so the two visibly belong to the same shop.
    const QString razao = fantasia + ' ' + random.pick(SobrenomesBrasil()) + random.pick(sufixos);
    return {fantasia, razao};
}

QString telefone(DemoRandom& random, const QString& uf) {
    return QStringLiteral("(%1) %2-%3").arg(ddd(uf)).arg(random.between(3000, 3999)).arg(random.digits(4));
}

QString dominio(const QString& nome) {
    QStringList palavras = nome.split(' ', Qt::SkipEmptyParts);
    QString base;
    // Only the first two words count: "Calçados Bela Vista" gives the base "calcadosbela".
    // Different shops can therefore share a domain.
    for (const QString& palavra : palavras.mid(0, 2))
        base += palavraSemEspacos(palavra);
    return base + QStringLiteral(".com.br");
}

QString email(const QString& nome, const QString& dominioEmail) {
    return palavraSemEspacos(nome.section(' ', 0, 0)) + '@' + dominioEmail;
}

QString cep(DemoRandom& random, const DemoCidade& cidade) {
    // The offset is limited to 99999 above cepInicio, and to cepFim when the city's range is
    // narrower, so cidadePorCEP can find a city for the code again.
    const int valor = cidade.cepInicio + random.between(0, std::min(cidade.cepFim - cidade.cepInicio, 99999));
    // Padding to eight digits keeps the leading zero that an integer loses: 1310000 becomes
    // "01310000".
    return QStringLiteral("%1").arg(valor, 8, 10, QLatin1Char('0'));
}

DemoEndereco endereco(DemoRandom& random, const DemoCidade& cidade, const QString& tipo) {
    DemoEndereco e;
    e.tipo = tipo;
    e.cep = cep(random, cidade);
    // The postal code has to be drawn first, because street and district follow from it. toInt
    // drops leading zeros, which gives the same seed as a lookup by number.
    const Logradouro logradouro = logradouroDoCEP(e.cep.toInt());
    e.rua = logradouro.tipo + ' ' + logradouro.nome;
    e.numero = QString::number(random.between(10, 3500));
    e.complemento = random.chance(0.3) ? QStringLiteral("Sala %1").arg(random.between(1, 40)) : QString();
    e.bairro = logradouro.bairro;
    e.cidade = cidade.nome;
    e.uf = cidade.uf;
    e.pais = QStringLiteral("105");
    return e;
}

Logradouro logradouroDoCEP(int valor) {
    // The code itself is the seed, so the caller's random stream is untouched. Changing the order
    // of the three picks, or the lists behind them, changes the street of existing codes.
    DemoRandom random{std::uint64_t(valor)};
    Logradouro l;
    l.tipo = random.pick(TiposLogradouro());
    l.nome = random.pick(NomesLogradouro());
    l.bairro = random.pick(NomesBairro());
    return l;
}

QString inscricaoEstadual(DemoRandom& random) {
    return random.digits(12);
}

const DemoCidade& cidade(DemoRandom& random) {
    const QList<DemoCidade>& cidades = CidadesBrasil();
    // Half of the customers in the first (south-east and south) cities of the list.
    if (random.chance(0.5)) return cidades.at(random.between(0, 9));
    return random.pick(cidades);
}

const DemoCidade* cidadePorCodigo(int codigo) {
    for (const DemoCidade& c : CidadesBrasil())
        if (c.codigo == codigo) return &c;
    return nullptr;
}

// Both ends of the range count as inside. The first matching city wins if ranges overlap, and
// callers get nullptr for a code outside them all.
const DemoCidade* cidadePorCEP(int valor) {
    for (const DemoCidade& c : CidadesBrasil())
        if (valor >= c.cepInicio && valor <= c.cepFim) return &c;
    return nullptr;
}

} // namespace servers::DemoFaker
