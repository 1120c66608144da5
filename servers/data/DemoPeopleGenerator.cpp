/*
 * Creates a factory's representatives, sub-agents and customers around the fixed people who log
 * in. Codes are handed out in sequence from those given in DemoPessoasFabrica, and customers work
 * out their representative's code from the same numbers instead of reading the list. Both entry
 * points must therefore get the same sizes and people. The lookup tables have to be filled before
 * customers are made, because type, group, brand and contact departments are picked from them.
 */
#include "data/DemoPeopleGenerator.h"

#include "data/DemoFaker.h"
#include "data/DemoLookupsGenerator.h"
#include "data/TaxIds.h"

#include <QSet>

namespace servers {

namespace {

DemoRepresentante novoRepresentante(DemoRandom& random, int codigo, const QString& nome, const QString& cnpj,
                                    int gerente) {
    // City, address, phone and state all come from this one draw, so the area code and postal code
    // agree with the city.
    const DemoCidade& cidade = DemoFaker::cidade(random);
    const DemoEndereco endereco = DemoFaker::endereco(random, cidade, QStringLiteral("00"));
    DemoRepresentante r;
    r.codigo = codigo;
    r.nome = nome;
    r.cnpj = cnpj;
    r.rua = endereco.rua;
    r.numero = endereco.numero;
    r.complemento = endereco.complemento;
    r.bairro = endereco.bairro;
    r.fone = DemoFaker::telefone(random, cidade.uf);
    r.cidade = cidade.nome;
    r.cep = endereco.cep;
    r.uf = cidade.uf;
    r.inscricao = DemoFaker::inscricaoEstadual(random);
    r.comissfat = random.between(3, 6);
    r.comissrec = random.between(1, 3);
    r.gerente = gerente;
    return r;
}

DemoPreposto novoPreposto(DemoRandom& random, int codigo, const QString& nome, const QString& cnpj,
                          int representante) {
    // Filled by position: the last two values are percentages, 1 to 3 and then 0 or 1.
    return {codigo, nome, cnpj, representante, double(random.between(1, 3)), double(random.between(0, 1))};
}

bool cidadeComSuframa(const QString& uf) {
    return uf == QLatin1String("AM") || uf == QLatin1String("RR") || uf == QLatin1String("AP") ||
           uf == QLatin1String("AC") || uf == QLatin1String("RO");
}

QString observacao(DemoRandom& random) {
    // The empty text is listed twice, so about two customers in seven have no note.
    static const QList<QString> textos = {
        QString(),
        QString(),
        QStringLiteral("Prefere entrega às terças-feiras."),
        QStringLiteral("Comprador: só atende após as 14h."),
        QStringLiteral("Cliente desde 2012, paga em dia."),
        QStringLiteral("Pedir referência de numeração antes de fechar a grade."),
        QStringLiteral("Loja em reforma até o fim do mês; confirmar endereço de entrega."),
    };
    return random.pick(textos);
}

DemoCliente novoCliente(const DemoFactory& f, DemoRandom& random, int codigo, int representante,
                        int preposto) {
    const DemoCidade& cidade = DemoFaker::cidade(random);
    DemoCliente c;
    c.codigo = codigo;
    // About 8% of customers are individuals: they get a CPF in the cnpj field and "ISENTO" instead
    // of a state registration. The rest are shops with a CNPJ.
    const bool pessoaFisica = random.chance(0.08);
    if (pessoaFisica) {
        c.nome = DemoFaker::nomePessoa(random);
        // The trade name is built from the first name, such as "Ana Calçados", which also gives
        // the domain something to work with.
        c.fantasia = c.nome.section(' ', 0, 0) + QStringLiteral(" Calçados");
        c.cnpj = GerarCPF(random);
        c.ie = QStringLiteral("ISENTO");
    } else {
        const auto [fantasia, razao] = DemoFaker::loja(random);
        c.nome = razao;
        c.fantasia = fantasia;
        c.cnpj = GerarCNPJ(random);
        c.ie = DemoFaker::inscricaoEstadual(random);
    }
    // "SI" is listed twice and so comes up in a third of the draws; the empty entry leaves some
    // customers without a tax regime.
    static const QList<QString> regimes = {QStringLiteral("SI"), QStringLiteral("SI"), QStringLiteral("LP"),
                                           QStringLiteral("LR"), QStringLiteral("ME"), QString()};
    c.regime = random.pick(regimes);
    c.fone = DemoFaker::telefone(random, cidade.uf);
    c.fax = random.chance(0.2) ? DemoFaker::telefone(random, cidade.uf) : QString();
    c.tipo = random.pick(f.tiposCliente).codigo;
    c.grupo = random.pick(f.clientesGrupos).codigo;
    c.regiao = cidade.regiao;
    // Derived once from the trade name and reused for the shop's e-mail, its home page and its
    // contacts, so they all share one domain.
    const QString dominio = DemoFaker::dominio(c.fantasia);
    c.email = QStringLiteral("compras@") + dominio;
    c.homepage = random.chance(0.4) ? QStringLiteral("www.") + dominio : QString();
    c.obs = observacao(random);
    c.bloq = random.chance(0.04) ? QStringLiteral("S") : QStringLiteral("N");
    c.marca = random.pick(f.marcas).codigo;
    c.tipofrete = random.chance(0.7) ? QStringLiteral("1") : QStringLiteral("2");
    c.representante = representante;
    c.preposto = preposto;
    c.cidade = cidade.codigo;
    c.cadastro = QDate(2008, 1, 1).addDays(random.between(0, 6000));
    c.fundacao = QDate(1975, 1, 1).addDays(random.between(0, 15000));
    // The Suframa registration and its expiry date are set together, or not at all for customers
    // in other states.
    if (cidadeComSuframa(cidade.uf)) {
        c.inscricaoSuframa = random.digits(9);
        c.validadeSuframa = QDate(2026, 1, 1).addDays(random.between(0, 700));
    }
    // Shifts each customer by up to 0.06 degrees, roughly 6 to 7 km, so that customers of one city
    // do not all sit on the same map point.
    c.latitude = cidade.latitude + random.real(-0.06, 0.06);
    c.longitude = cidade.longitude + random.real(-0.06, 0.06);
    // One address per type code. All four are in the customer's city, but each draws its own
    // postal code and so usually has a different street.
    for (const QString& tipo :
         {QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")})
        c.enderecos.append(DemoFaker::endereco(random, cidade, tipo));
    const int contatos = random.between(1, 2);
    for (int i = 0; i < contatos; ++i) {
        const QString nome = DemoFaker::nomePessoa(random);
        // The remainder keeps the index inside the department table, which must not be empty. Only
        // the first contact gets true in the last field.
        c.contatos.append({f.departamentos.at(i % f.departamentos.size()).codigo, nome,
                           DemoFaker::email(nome, dominio), DemoFaker::telefone(random, cidade.uf), i == 0});
    }
    // Nine in ten customers keep the load time; the others look changed 30 to 120 days later, up
    // to 29 June 2025.
    c.alterado = DemoDataCarga().addDays(random.chance(0.1) ? random.between(30, 120) : 0);
    return c;
}

} // namespace

void GerarRepresentantes(DemoFactory& f, DemoRandom& random, const DemoSize& tamanho,
                         const DemoPessoasFabrica& pessoas) {
    QList<int> equipe;
    for (int i = 0; i < tamanho.representantes; ++i) {
        const int codigo = pessoas.representante + i;
        // The first of the team takes the fixed name and tax number. The rest are random, with
        // consecutive codes: a start of 100 and a team of 3 give 100, 101 and 102.
        const bool demo = i == 0;
        const QString nome = demo ? pessoas.nomeRepresentante : DemoFaker::nomePessoa(random);
        const QString cnpj = demo ? pessoas.cnpjRepresentante : GerarCNPJ(random);
        f.representantes.append(novoRepresentante(random, codigo, nome, cnpj, pessoas.gerente));
        equipe.append(codigo);
    }
    // The team holds all the codes, including the demo representative's, and is stored under the
    // manager's code; insert replaces an earlier team of that manager.
    f.equipes.insert(pessoas.gerente, equipe);

    f.prepostos.append(novoPreposto(random, pessoas.preposto, pessoas.nomePreposto, pessoas.cnpjPreposto,
                                    pessoas.representante));
    // A second sub-agent for the demo representative, with the code right after the demo one; the
    // loop below therefore starts at +2.
    f.prepostos.append(novoPreposto(random, pessoas.preposto + 1, DemoFaker::nomePessoa(random),
                                    GerarCPF(random), pessoas.representante));
    int codigo = pessoas.preposto + 2;
    // Every third representative from the second on gets one sub-agent. With a team of 8 those are
    // offsets 1, 4 and 7, with sub-agent codes +2, +3 and +4.
    for (int i = 1; i < tamanho.representantes; i += 3)
        f.prepostos.append(novoPreposto(random, codigo++, DemoFaker::nomePessoa(random), GerarCPF(random),
                                        pessoas.representante + i));

    // Cities the demo representative serves (used when the factory restricts customers to them).
    const QList<DemoCidade>& cidades = CidadesBrasil();
    // Takes every other city of the list, so some customers live in cities that are not served.
    for (int i = 0; i < cidades.size(); i += 2)
        f.cidadesAtendidas.append(cidades.at(i).codigo);
}

void GerarClientes(DemoFactory& f, DemoRandom& random, const DemoSize& tamanho,
                   const DemoPessoasFabrica& pessoas) {
    QSet<QString> documentos;
    // The code advances even when a customer is dropped for a repeated tax number, so codes can
    // have gaps and the final count can be below tamanho.clientes.
    for (int codigo = 1; codigo <= tamanho.clientes; ++codigo) {
        int representante = pessoas.representante;
        // The size test comes first because a team of one has no other offset to draw. Otherwise
        // about 30% of customers move to offsets 1 up to the team size minus 1.
        if (tamanho.representantes > 1 && random.chance(0.3))
            representante += random.between(1, tamanho.representantes - 1);
        // 0 means no sub-agent. Only customers of the demo representative can get one, because the
        // demo sub-agent works for nobody else.
        int preposto = 0;
        if (representante == pessoas.representante && random.chance(0.25)) preposto = pessoas.preposto;
        DemoCliente cliente = novoCliente(f, random, codigo, representante, preposto);
        if (documentos.contains(cliente.cnpj)) // a repeated tax number would be refused on upload
            continue;
        documentos.insert(cliente.cnpj);
        f.clientes.append(std::move(cliente));
    }
}

} // namespace servers
