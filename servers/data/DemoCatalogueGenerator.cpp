/*
 * Fills the catalogue part of a demo factory with invented shoes and the rows that hang on them.
 * GerarCatalogo builds one product at a time and hands it to helpers that append its variants,
 * boxes and detail media, copying the product's reference and change date so the rows stay linked.
 * The numbering counters live in GerarCatalogo and are passed by reference, so ids keep rising
 * from one product to the next. Institutional pictures and the ranking read the product list, so
 * they come after the loop. The factory's name, brands, collections, materials and colours are
 * read but not created here, so they must be filled in beforehand.
 */
#include "data/DemoCatalogueGenerator.h"

#include "data/BrazilianNames.h"
#include "data/DemoLookupsGenerator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace servers {

namespace {

// A product line with an inclusive size range: 33 to 40 means eight sizes. novoProduto expands the
// range into the product's size list and copies the two codes.
struct Linha {
    QString codigo;
    int primeiro, ultimo; // size range
    QString grade;
};

// Returns a reference to one of four function-level statics, so the caller may keep it without
// copying. Oxford, Mocassim and Coturno have a fixed line, while models that match no test get the
// children's line about one time in ten and the women's line otherwise.
const Linha& linhaDoModelo(const QString& modelo, DemoRandom& random) {
    static const Linha feminina{QStringLiteral("FEM"), 33, 40, QStringLiteral("F1")};
    static const Linha masculina{QStringLiteral("MAS"), 37, 44, QStringLiteral("M1")};
    static const Linha infantil{QStringLiteral("INF"), 33, 36, QStringLiteral("I1")};
    static const Linha esportiva{QStringLiteral("ESP"), 34, 44, QStringLiteral("E1")};
    if (modelo == QLatin1String("Tênis")) return random.chance(0.5) ? esportiva : masculina;
    if (modelo == QLatin1String("Oxford") || modelo == QLatin1String("Mocassim") ||
        modelo == QLatin1String("Coturno"))
        return masculina;
    return random.chance(0.1) ? infantil : feminina;
}

// Takes no random source, so a model gets the same group in every product, unlike its line. Models
// that match no test fall through to "30".
QString grupoDoModelo(const QString& modelo) {
    if (modelo == QLatin1String("Tênis")) return QStringLiteral("20");
    if (modelo == QLatin1String("Bota") || modelo == QLatin1String("Coturno")) return QStringLiteral("40");
    if (modelo == QLatin1String("Rasteira") || modelo == QLatin1String("Chinelo"))
        return QStringLiteral("50");
    if (modelo == QLatin1String("Sandália") || modelo == QLatin1String("Tamanco") ||
        modelo == QLatin1String("Mule"))
        return QStringLiteral("10");
    return QStringLiteral("30");
}

// Default quantities shaped like a real assortment: more pairs in the middle sizes.
QStringList gradePadrao(int tamanhos) {
    QStringList quantidades;
    for (int i = 0; i < tamanhos; ++i) {
        // Distance from the centre in half steps, which keeps the curve symmetric for even and odd
        // counts. With 8 sizes the distances run 7 5 3 1 1 3 5 7, and integer division by 3 gives
        // the quantities 1 2 2 3 3 2 2 1, 16 pairs in all.
        const int distancia = std::abs(2 * i - (tamanhos - 1));
        // The floor of 1 matters on long ranges: with 11 sizes the outermost distance is 10, and 3
        // - 10 / 3 would leave that size with 0 pairs.
        quantidades.append(QString::number(std::max(1, 3 - distancia / 3)));
    }
    return quantidades;
}

// Takes the initials of the first two words longer than three letters, which skips short
// connecting words: "Casa do Sapato Bonito" gives "CS". A name with no such word gives an empty
// prefix, and the reference is then just a number.
QString prefixoReferencias(const DemoFactory& f) {
    QString prefixo;
    for (const QString& parte : f.nome.split(' ', Qt::SkipEmptyParts))
        if (parte.size() > 3 && prefixo.size() < 2) prefixo.append(parte.at(0).toUpper());
    return prefixo;
}

// Builds one product without adding it to the factory; GerarCatalogo appends the result. The model
// is drawn first because the line, group, name and description all depend on it.
DemoProduto novoProduto(const DemoFactory& f, DemoRandom& random, int numero) {
    const QString modelo = random.pick(ModelosCalcados());
    const QString material = random.pick(MateriaisCalcados());
    const Linha& linha = linhaDoModelo(modelo, random);
    DemoProduto p;
    // The running number keeps references distinct within the factory, since the prefix is the
    // same for all its products. The first product gets 1000 after the prefix, the 25th gets 1024.
    p.referencia = prefixoReferencias(f) + QString::number(1000 + numero);
    p.nome = modelo + ' ' + random.pick(PalavrasLojas());
    static const QList<QString> acabamentos = {
        QStringLiteral("palmilha acolchoada"), QStringLiteral("solado de borracha antiderrapante"),
        QStringLiteral("salto bloco de 5 cm"), QStringLiteral("fivela dourada"),
        QStringLiteral("forro em couro"),      QStringLiteral("elástico lateral"),
        QStringLiteral("biqueira arredondada")};
    p.descricao = modelo + QStringLiteral(" em ") + material.toLower() + QStringLiteral(", ") +
                  random.pick(acabamentos) + QStringLiteral(" e ") + random.pick(acabamentos) + '.';
    p.marca = random.pick(f.marcas).codigo;
    p.un = QStringLiteral("PR");
    p.cxcolet = random.chance(0.5) ? QStringLiteral("12") : QStringLiteral("12 24");
    p.linha = linha.codigo;
    p.grupo = grupoDoModelo(modelo);
    p.colecao = random.pick(f.colecoes).codigo;
    p.bloqueado = random.chance(0.03) ? QStringLiteral("1") : QStringLiteral("0");
    p.emlinha = random.chance(0.05) ? QStringLiteral("N") : QStringLiteral("S");
    // Both ends of the range are included. This has to run before the default grid is worked out,
    // because that grid needs one quantity for each size in this list.
    for (int tamanho = linha.primeiro; tamanho <= linha.ultimo; ++tamanho)
        p.tamanhos.append(QString::number(tamanho));
    p.grade = linha.grade;
    p.gradepadrao = gradePadrao(int(p.tamanhos.size())).join(' ');
    p.buscarGradePadrao = random.chance(0.2);
    p.travarGrade = random.chance(0.1);
    // Whole amounts plus 0.9, so prices end in ,90, such as 69.90.
    p.preco = random.between(69, 389) + 0.9;
    // About one product in ten has a change date 20 to 100 days after DemoDataCarga(); the others
    // have exactly that date. Variants, boxes and details copy this value, so a product and its
    // rows carry the same date.
    p.alterado = DemoDataCarga().addDays(random.chance(0.1) ? random.between(20, 100) : 0);
    return p;
}

// Builds the JSON text stored in a customisable variant: an array of two slots, each with its own
// list of materials, and each material with three colours. The first slot offers both drawn
// materials, the second only the first of them.
QString personalizacoes(const DemoFactory& f, DemoRandom& random) {
    QJsonArray materiais;
    for (int i = 0; i < 2; ++i) {
        const DemoCodigoDescricao& material = random.pick(f.materiais);
        QJsonArray cores;
        for (int c = 0; c < 3; ++c) {
            const DemoCodigoDescricao& cor = random.pick(f.cores);
            cores.append(QJsonObject{{QStringLiteral("CODIGO"), cor.codigo},
                                     {QStringLiteral("DESCRICAO"), cor.descricao}});
        }
        // The material code is written as a JSON number while colour codes stay text. A material
        // code that is not numeric would come out as 0.
        materiais.append(QJsonObject{{QStringLiteral("CODIGO"), material.codigo.toInt()},
                                     {QStringLiteral("DESCRICAO"), material.descricao},
                                     {QStringLiteral("CORES"), cores}});
    }
    const QJsonArray slots = {QJsonObject{{QStringLiteral("TIPO"), QStringLiteral("C")},
                                          {QStringLiteral("IDENTIF"), QStringLiteral("01")},
                                          {QStringLiteral("IDENTIF_DESC"), QStringLiteral("Cabedal")},
                                          {QStringLiteral("MATERIAIS"), materiais}},
                              QJsonObject{{QStringLiteral("TIPO"), QStringLiteral("A")},
                                          {QStringLiteral("IDENTIF"), QStringLiteral("02")},
                                          {QStringLiteral("IDENTIF_DESC"), QStringLiteral("Aviamento")},
                                          {QStringLiteral("MATERIAIS"), QJsonArray{materiais.at(0)}}}};
    return QString::fromUtf8(QJsonDocument(slots).toJson(QJsonDocument::Compact));
}

// The first product shows every kind of data (a personalised variant, a blocked size, a video, a 360-degree
// set, an information mark), so even the smallest world populates every area.
void gerarPadronizacoes(DemoFactory& f, DemoRandom& random, const DemoProduto& produto, bool vitrine,
                        int& proximoId) {
    const int quantidade = random.between(3, 12);
    const QList<DemoCodigoNome>& cores = CoresCalcados();
    // A random starting colour gives products different colour sets, while stepping on from it
    // keeps the colours within one product distinct until the list wraps.
    const int primeiraCor = random.between(0, int(cores.size()) - 1);
    for (int i = 0; i < quantidade; ++i) {
        const DemoCodigoNome& cor = cores.at((primeiraCor + i) % cores.size());
        // The material moves on by one each time the colours have all been used, so a repeated
        // colour gets another material. With 10 colours and start 7, variant 0 has colour 7 and
        // material 7, and variant 10 has colour 7 again but material 8, each index taken modulo
        // its list size.
        const QString material =
            MateriaisCalcados().at((primeiraCor + i / int(cores.size())) % MateriaisCalcados().size());
        DemoPadronizacao p;
        // This id runs on across products, whereas the code below restarts at 101 for each
        // product. A variant is therefore found either by its id alone or by reference and code
        // together.
        p.id = proximoId++;
        p.produto = produto.referencia;
        p.codigo = QStringLiteral("%1").arg(101 + i, 3, 10, QLatin1Char('0'));
        p.descricao = cor.nome + QStringLiteral(" / ") + material;
        p.corHex = cor.codigo;
        // One draw is split into bands so that the states exclude each other: 1 to 3 gives "B", 4
        // and 5 give "E", and the rest give "N".
        const int sorte = random.between(1, 100);
        p.bloqueio = sorte <= 3   ? QStringLiteral("B")
                     : sorte <= 5 ? QStringLiteral("E")
                                  : QStringLiteral("N");
        p.apenasInfo = random.chance(0.03) ? QStringLiteral("1") : QStringLiteral("0");
        p.personalizavel = (vitrine && i == 0) || random.chance(0.1);
        // Variants that are not customisable keep the default "[]", which is still valid JSON.
        if (p.personalizavel) p.personalizacoes = personalizacoes(f, random);
        p.alterado = produto.alterado;
        // The showcase product uses its second variant here, which exists because at least three
        // are drawn. The blocked size is picked from the product's own sizes.
        if ((vitrine && i == 1) || random.chance(0.05))
            f.padronizacoesBloqueadas.append(
                {produto.referencia, p.codigo,
                 produto.tamanhos.at(random.between(0, int(produto.tamanhos.size()) - 1)), p.alterado});
        // Moved last, because the blocked-size row above still reads the code and date from p.
        f.padronizacoes.append(std::move(p));
    }
}

// Gives a product one or two boxes, each holding one or two groups of quantities over all the
// product's sizes. Box codes run on across products.
void gerarCaixas(DemoFactory& f, DemoRandom& random, const DemoProduto& produto, int& proximaCaixa) {
    const int caixas = random.between(1, 2);
    for (int c = 0; c < caixas; ++c) {
        DemoCaixa caixa;
        caixa.codigo = QString::number(proximaCaixa++);
        caixa.produto = produto.referencia;
        // The second draw happens only when the first fails, so about 80% of boxes have an empty
        // type and "G" and "L" get about 10% each.
        caixa.tipo = random.chance(0.8)   ? QString()
                     : random.chance(0.5) ? QStringLiteral("G")
                                          : QStringLiteral("L");
        const int sortimentos = random.between(1, 2);
        int pares = 0;
        for (int grupo = 1; grupo <= sortimentos; ++grupo) {
            const QStringList quantidades = gradePadrao(int(produto.tamanhos.size()));
            for (int i = 0; i < produto.tamanhos.size(); ++i) {
                // The second group gets one pair more at every other size, starting with the
                // first, so that it differs from the first group. Eight sizes give 1 2 2 3 3 2 2 1
                // in group 1 and 2 2 3 3 4 2 3 1 in group 2.
                const int quantidade = quantidades.at(i).toInt() + (grupo == 2 && i % 2 == 0 ? 1 : 0);
                caixa.grade.append({grupo, produto.tamanhos.at(i), quantidade});
                // Only group 1 is counted, so the number in the description is the pairs of one
                // group: a box of eight sizes reads "Caixa 16 pares" with or without a second
                // group.
                if (grupo == 1) pares += quantidade;
            }
        }
        caixa.descricao = QStringLiteral("Caixa %1 pares%2")
                              .arg(pares)
                              .arg(sortimentos > 1 ? QStringLiteral(" - sortida") : QString());
        caixa.alterado = produto.alterado;
        f.caixas.append(std::move(caixa));
    }
}

// Adds the pictures and, for some products, a video and a 360-degree set. All three kinds share
// one code counter, so a detail code is unique whatever its type; frames and information marks
// have counters of their own.
void gerarDetalhes(DemoFactory& f, DemoRandom& random, const DemoProduto& produto, bool vitrine,
                   int& proximoDetalhe, int& proximoFrame, int& proximaInfo) {
    const QString primeiraVariante = QStringLiteral("101"); // every product has it
    const int fotos = random.between(1, 2);
    for (int i = 0; i < fotos; ++i) {
        DemoDetalhe d;
        d.codigo = proximoDetalhe++;
        d.descricao = i == 0 ? QStringLiteral("Vista lateral") : QStringLiteral("Detalhe do solado");
        d.tipo = QStringLiteral("I");
        d.produto = produto.referencia;
        // The side view has no variant code and so applies to every variant, while the sole
        // picture belongs to the first variant only. The flag on the next line is derived from
        // this field, so the two always agree.
        d.padroniz = i == 0 ? QString() : primeiraVariante;
        d.todasPadronizacoes = d.padroniz.isEmpty();
        d.alterado = produto.alterado;
        if ((vitrine && i == 0) || random.chance(0.15)) {
            DemoDetalheInfo info;
            info.codigo = proximaInfo++;
            // Links the mark to its picture, which is why the mark is built before d is moved into
            // the list.
            info.detalhe = d.codigo;
            info.cor = 0xE32636;
            info.corCaixa = 0xFFFFFF;
            info.corFonte = 0x202020;
            info.caixaLargura = 260;
            info.caixaAltura = 120;
            info.tamanho = 48;
            info.posX = random.between(100, 900);
            info.posY = random.between(100, 600);
            info.titulo = QStringLiteral("Conforto");
            info.texto = QStringLiteral("Palmilha anatômica com espuma de alta densidade.");
            info.alinhamento = random.between(0, 3);
            info.tamanhoFonte = 14;
            info.alterado = d.alterado;
            f.detalheInfos.append(info);
        }
        f.detalhes.append(std::move(d));
    }
    if (vitrine || random.chance(0.15)) {
        DemoDetalhe v;
        v.codigo = proximoDetalhe++;
        v.descricao = QStringLiteral("Vídeo do produto");
        v.tipo = QStringLiteral("V");
        v.extensao = QStringLiteral(".avi");
        v.produto = produto.referencia;
        v.todasPadronizacoes = true;
        v.alterado = produto.alterado;
        f.detalhes.append(std::move(v));
    }
    if (vitrine || random.chance(0.05)) {
        DemoDetalhe giro;
        giro.codigo = proximoDetalhe++;
        giro.descricao = QStringLiteral("Visão 360°");
        giro.tipo = QStringLiteral("3");
        giro.produto = produto.referencia;
        giro.todasPadronizacoes = true;
        giro.alterado = produto.alterado;
        // Eight frames in a single row, numbered from column 1. They copy the set's code and date,
        // so they are added before giro is moved away.
        for (int coluna = 1; coluna <= 8; ++coluna)
            f.frames360.append({proximoFrame++, giro.codigo, 1, coluna, giro.alterado});
        f.detalhes.append(std::move(giro));
    }
}

// Attaches the institutional pictures to the first product, so the factory needs at least one. It
// continues the detail counter of the product loop to keep the codes unique.
void gerarInstitucionais(DemoFactory& f, int& proximoDetalhe) {
    for (const QString& descricao :
         {QStringLiteral("Nossa fábrica"), QStringLiteral("Tecnologia de conforto")}) {
        DemoDetalhe d;
        d.codigo = proximoDetalhe++;
        d.descricao = descricao;
        d.tipo = QStringLiteral("I");
        d.produto = f.produtos.constFirst().referencia;
        d.todasPadronizacoes = true;
        d.institucional = true;
        d.alterado = DemoDataCarga();
        f.detalhes.append(std::move(d));
    }
}

// Adds a fixed set with no random draws: pictures get ids 1 to 6 and the two videos 7 and 8.
void gerarMarketing(DemoFactory& f) {
    const QStringList imagens = {
        QStringLiteral("Campanha Verão 2026"),  QStringLiteral("Vitrine sugerida"),
        QStringLiteral("Tabela de medidas"),    QStringLiteral("Lançamentos da coleção"),
        QStringLiteral("Materiais e cuidados"), QStringLiteral("Expositor de balcão")};
    int id = 1;
    for (const QString& descricao : imagens)
        f.marketing.append({id++, descricao, QStringLiteral("I"), QStringLiteral(".jpg"), DemoDataCarga()});
    f.marketing.append({id++, QStringLiteral("Desfile da coleção"), QStringLiteral("V"),
                        QStringLiteral(".avi"), DemoDataCarga()});
    f.marketing.append({id++, QStringLiteral("Treinamento de vendas"), QStringLiteral("V"),
                        QStringLiteral(".avi"), DemoDataCarga()});
}

// Draws up to ten products for each region from 0 to 5, with the order drawn serving as the rank.
// Repeats are removed afterwards, keeping the first place, so a list can be shorter than ten.
void gerarRanking(DemoFactory& f, DemoRandom& random) {
    for (int regiao = 0; regiao <= 5; ++regiao) {
        QStringList referencias;
        // The explicit type is needed because the literal is an int and size() is a qsizetype,
        // which std::min cannot deduce together.
        for (int i = 0; i < std::min<qsizetype>(10, f.produtos.size()); ++i)
            referencias.append(f.produtos.at(random.between(0, int(f.produtos.size()) - 1)).referencia);
        referencias.removeDuplicates();
        f.rankingProdutos.insert(regiao, referencias);
    }
}

} // namespace

// Does not rebuild the factory's indexes, so indexar() has to run afterwards before products or
// variants are looked up.
void GerarCatalogo(DemoFactory& f, DemoRandom& random, const DemoSize& tamanho) {
    int proximoId = 1, proximaCaixa = 1, proximoDetalhe = 1, proximoFrame = 1, proximaInfo = 1;
    for (int i = 0; i < tamanho.referencias; ++i) {
        f.produtos.append(novoProduto(f, random, i));
        // This reference points into f.produtos and stays valid only because the helpers below
        // append to other lists. Appending a product while it is in use could move the elements.
        const DemoProduto& produto = f.produtos.constLast();
        const bool vitrine = i == 0;
        gerarPadronizacoes(f, random, produto, vitrine, proximoId);
        gerarCaixas(f, random, produto, proximaCaixa);
        gerarDetalhes(f, random, produto, vitrine, proximoDetalhe, proximoFrame, proximaInfo);
    }
    gerarInstitucionais(f, proximoDetalhe);
    gerarMarketing(f);
    gerarRanking(f, random);
}

} // namespace servers
