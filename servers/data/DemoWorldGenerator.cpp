/*
 * Builds the whole demo world: the central logins first, then the factories in parallel, then the
 * result in index order. The central people are drawn once from a fixed seed, and their names and
 * tax numbers are copied into each factory under local codes, so a login and the factory's own
 * records agree. Each factory task works on its own generator and its own copy of the arguments,
 * which keeps the result independent of thread timing.
 */
#include "data/DemoWorldGenerator.h"

#include "data/DemoCatalogueGenerator.h"
#include "data/DemoFaker.h"
#include "data/DemoHistoryGenerator.h"
#include "data/DemoLookupsGenerator.h"
#include "data/DemoPeopleGenerator.h"
#include "data/DemoPricingGenerator.h"
#include "data/TaxIds.h"

#include <future>
#include <vector>

namespace servers {

namespace {

constexpr int PrimeiraFabrica = 47;
constexpr int GerenteBase = 900;
constexpr int PrepostoBase = 500;

struct PerfilFabrica {
    QString nome, cor, corIcone, corTexto, corMenu;
};

// The list is a local static, which C++ initialises once even when several factory threads arrive
// here together.
const QList<PerfilFabrica>& perfis() {
    static const QList<PerfilFabrica> lista = {
        {QStringLiteral("Calçados Serra Gaúcha"), "#8B1E3F", "#FFFFFF", "#FFFFFF", "#CC5A1E3F"},
        {QStringLiteral("Passo Firme Indústria de Calçados"), "#1F4E79", "#F2C14E", "#FFFFFF", "#DD1F4E79"},
        {QStringLiteral("Vale dos Sinos Shoes"), "#2E7D32", "#FFFFFF", "#FFFFFF", "#2E7D32"},
        {QStringLiteral("Nordeste Calçados e Artefatos"), "#E65100", "#FFFFFF", "#212121", "#E65100"},
    };
    return lista;
}

// The people of the central service: a representative working for every factory, a sub-agent and a manager
// at the first factory, and a person offered database copies.
struct PessoasCentrais {
    DemoLogin representante, preposto, gerente, copias;
};

// The order of the draws fixes the data. Braced lists are evaluated left to right, so moving a
// call or adding one changes all the people after it.
PessoasCentrais gerarPessoasCentrais(DemoRandom& random) {
    PessoasCentrais p;
    const QString nomeRepresentante = DemoFaker::nomePessoa(random);
    p.representante = {10, GerarCNPJ(random), nomeRepresentante, QStringLiteral("R"), QString(), false, {}};
    p.preposto = {11, GerarCPF(random), DemoFaker::nomePessoa(random), QStringLiteral("P"), QString(), false,
                  {}};
    p.gerente = {12, GerarCNPJ(random), DemoFaker::nomePessoa(random), QStringLiteral("G"), QString(), false,
                 {}};
    p.copias = {13, GerarCNPJ(random), DemoFaker::nomePessoa(random), QStringLiteral("R"), QString(), true,
                {}};
    // The loop goes over pointers so that the stamps land in the members of p and not in copies. A
    // stamp is the login code, a dash and eight digits, such as 10- followed by the digits.
    for (DemoLogin* login : {&p.representante, &p.preposto, &p.gerente, &p.copias})
        login->stamp = QStringLiteral("%1-%2").arg(login->codigo).arg(random.digits(8));
    return p;
}

// Builds initials from the words longer than two letters, at most three of them: "Maria da Silva
// Souza Lima" gives "MSS". An empty name gives an empty result.
QString sigla(const QString& nome) {
    QString letras;
    for (const QString& parte : nome.split(' ', Qt::SkipEmptyParts))
        if (parte.size() > 2) letras.append(parte.at(0).toUpper());
    return letras.left(3);
}

// Derives the local codes from the factory index: index 0 gives representative 101, sub-agent 501
// and manager 900; index 1 gives 201, 511 and 901.
DemoPessoasFabrica pessoasDaFabrica(int indice, const PessoasCentrais& centrais) {
    DemoPessoasFabrica pessoas;
    pessoas.representante = 100 * (indice + 1) + 1;
    pessoas.nomeRepresentante = centrais.representante.nome;
    pessoas.cnpjRepresentante = centrais.representante.cnpj;
    pessoas.preposto = PrepostoBase + 10 * indice + 1;
    pessoas.nomePreposto = centrais.preposto.nome;
    pessoas.cnpjPreposto = centrais.preposto.cnpj;
    pessoas.gerente = GerenteBase + indice;
    return pessoas;
}

// Each factory draws from its own seed, so factories can be generated side by side.
DemoFactory gerarFabrica(int indice, const DemoSize& tamanho, const DemoPessoasFabrica& pessoas) {
    const int codigo = PrimeiraFabrica + indice;
    DemoRandom random(std::uint64_t(codigo) * 7919);
    const PerfilFabrica& perfil = perfis().at(indice % perfis().size());
    DemoFactory f;
    // Past the end of the profile list the looks repeat and the code is added to the name to keep
    // names distinct: index 4 takes the first profile and ends in " 51".
    f.codigo = codigo;
    f.nome = indice < perfis().size() ? perfil.nome : perfil.nome + QStringLiteral(" %1").arg(codigo);
    f.chave = QStringLiteral("K%1").arg(codigo);
    f.cnpj = GerarCNPJ(random);
    f.download = indice == 1 ? 0 : 1;
    f.cor = perfil.cor;
    f.corIcone = perfil.corIcone;
    f.corTexto = perfil.corTexto;
    f.corMenu = perfil.corMenu;
    // The order matters twice: the steps share one generator, and GerarPrecos reads the products
    // and clients of the factory, so the client and catalogue steps go before it. indexar comes
    // last, once the lists are filled.
    GerarCadastrosBasicos(f, random);
    GerarRepresentantes(f, random, tamanho, pessoas);
    GerarClientes(f, random, tamanho, pessoas);
    GerarCatalogo(f, random, tamanho);
    GerarPrecos(f, random, pessoas.representante);
    GerarHistorico(f, random);
    f.indexar();
    return f;
}

// Adds the factory to the logins under the same local codes that pessoasDaFabrica handed out. The
// person with copies gets the code after the representative's, the second one that the promotional
// price table names.
void ligarPessoas(int indice, const DemoPessoasFabrica& pessoas, PessoasCentrais& centrais) {
    const int codigo = PrimeiraFabrica + indice;
    centrais.representante.fabricas.append(
        {codigo, pessoas.representante, sigla(centrais.representante.nome), QStringLiteral("R")});
    centrais.copias.fabricas.append(
        {codigo, pessoas.representante + 1, sigla(centrais.copias.nome), QStringLiteral("R")});
    // The sub-agent and the manager belong to the first factory, so their logins list that one
    // alone.
    if (indice == 0) {
        centrais.preposto.fabricas.append(
            {codigo, pessoas.preposto, sigla(centrais.preposto.nome), QStringLiteral("P")});
        centrais.gerente.fabricas.append(
            {codigo, pessoas.gerente, sigla(centrais.gerente.nome), QStringLiteral("G")});
    }
}

} // namespace

DemoWorld GerarMundo(const DemoWorldOptions& opcoes) {
    DemoRandom random(20250301);
    PessoasCentrais centrais = gerarPessoasCentrais(random);
    DemoWorld mundo;
    std::vector<std::future<DemoFactory>> fabricas;
    // Zero or a negative count still gives one factory.
    for (int i = 0; i < std::max(1, opcoes.fabricas); ++i) {
        const DemoPessoasFabrica pessoas = pessoasDaFabrica(i, centrais);
        ligarPessoas(i, pessoas, centrais);
        // std::async copies its arguments, so the task does not depend on the loop variables. The
        // async policy starts a thread per factory instead of deferring the work to get().
        fabricas.push_back(std::async(std::launch::async, gerarFabrica, i, opcoes.tamanho, pessoas));
    }
    // Collecting in start order keeps the factories sorted by code whichever finishes first. get()
    // also rethrows an error raised in a factory task.
    for (auto& fabrica : fabricas)
        mundo.fabricas.append(fabrica.get());
    // The logins are copied here, so this must follow the loop in which ligarPessoas fills their
    // factory lists.
    mundo.logins = {centrais.representante, centrais.preposto, centrais.gerente, centrais.copias};
    mundo.manutencao = {1,
                        opcoes.cnpjManutencao,
                        QStringLiteral("Suporte Trelvanomist"),
                        QStringLiteral("M"),
                        QStringLiteral("1-manutencao"),
                        false,
                        {}};
    return mundo;
}

} // namespace servers
