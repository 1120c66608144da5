/*
 * Answers look-ups and totals over the generated world. Short lists are scanned, while customers,
 * products and variants go through hash indexes that hold list positions. Those indexes are filled
 * only by indexar(), so it must run after the lists change and before such a look-up. Look-ups
 * return pointers into the lists, or null when nothing matches, so a pointer must not be kept
 * across a change to its list.
 */
#include "data/DemoData.h"

namespace servers {

namespace {

// The index holds positions rather than pointers, so it still fits after the list is copied or
// grows at the end. Removing or reordering entries makes it stale until indexar() runs.
template <typename T, typename Key>
const T* found(const QList<T>& list, const QHash<Key, qsizetype>& index, const Key& key) {
    const auto it = index.constFind(key);
    return it == index.constEnd() ? nullptr : &list.at(*it);
}

// The separator keeps pairs apart that would otherwise join to the same text, such as "AB1" with
// "01" and "AB10" with "1". indexar() and the look-up must both build keys here.
QString chavePadronizacao(const QString& produto, const QString& codigo) {
    return produto + '|' + codigo;
}

} // namespace

QString DescricaoDe(const QList<DemoCodigoDescricao>& lista, const QString& codigo) {
    for (const DemoCodigoDescricao& item : lista)
        if (item.codigo == codigo) return item.descricao;
    return {};
}

int DemoPedidoHistorico::pares() const {
    int total = 0;
    for (const DemoItemHistorico& item : itens)
        for (const auto& tamanho : item.grade)
            total += tamanho.second;
    return total;
}

double DemoPedidoHistorico::total() const {
    double soma = 0;
    for (const DemoItemHistorico& item : itens) {
        int pares = 0;
        for (const auto& tamanho : item.grade)
            pares += tamanho.second;
        soma += pares * item.preco;
    }
    // Both values are percentages and compound: 1000 with a 10% discount and a 5% surcharge gives
    // 1000 * 0.9 * 1.05 = 945, not 950.
    return soma * (1 - desconto / 100) * (1 + acrescimo / 100);
}

const DemoRepresentante* DemoFactory::representante(int codigo) const {
    for (const DemoRepresentante& r : representantes)
        if (r.codigo == codigo) return &r;
    return nullptr;
}

const DemoPreposto* DemoFactory::preposto(int codigo) const {
    for (const DemoPreposto& p : prepostos)
        if (p.codigo == codigo) return &p;
    return nullptr;
}

const DemoCliente* DemoFactory::cliente(int codigo) const {
    return found(clientes, FIndiceCliente, codigo);
}

const DemoProduto* DemoFactory::produto(const QString& referencia) const {
    return found(produtos, FIndiceProduto, referencia);
}

const DemoPadronizacao* DemoFactory::padronizacao(const QString& produto, const QString& codigo) const {
    return found(padronizacoes, FIndicePadronizacao, chavePadronizacao(produto, codigo));
}

const DemoPadronizacao* DemoFactory::padronizacao(int id) const {
    return found(padronizacoes, FIndicePadronizacaoId, id);
}

// Clears first so that keys of removed entries do not linger. If a key occurs twice, the later
// entry wins, because insert replaces the stored position.
void DemoFactory::indexar() {
    FIndiceCliente.clear();
    FIndiceProduto.clear();
    FIndicePadronizacao.clear();
    FIndicePadronizacaoId.clear();
    for (qsizetype i = 0; i < clientes.size(); ++i)
        FIndiceCliente.insert(clientes.at(i).codigo, i);
    for (qsizetype i = 0; i < produtos.size(); ++i)
        FIndiceProduto.insert(produtos.at(i).referencia, i);
    for (qsizetype i = 0; i < padronizacoes.size(); ++i) {
        const DemoPadronizacao& p = padronizacoes.at(i);
        FIndicePadronizacao.insert(chavePadronizacao(p.produto, p.codigo), i);
        FIndicePadronizacaoId.insert(p.id, i);
    }
}

// On failure size is left untouched. A plain number sets all three fields: 500 gives 4000
// customers and 25 representatives, while 1 gives 20 customers because of the minimum.
bool DemoSize::parse(const QString& text, DemoSize& size) {
    if (text == QLatin1String("small")) {
        size = small();
        return true;
    }
    if (text == QLatin1String("large")) {
        size = large();
        return true;
    }
    bool ok = false;
    const int referencias = text.toInt(&ok);
    if (!ok || referencias < 1 || referencias > 100000) return false;
    size.referencias = referencias;
    size.clientes = std::max(20, referencias * 8);
    size.representantes = referencias >= 1000 ? 60 : 25;
    return true;
}

const DemoFactory* DemoWorld::fabrica(int codigo) const {
    for (const DemoFactory& f : fabricas)
        if (f.codigo == codigo) return &f;
    return nullptr;
}

const DemoLogin* DemoWorld::login(const QString& cnpj) const {
    for (const DemoLogin& l : logins)
        if (l.cnpj == cnpj) return &l;
    // The maintenance account is kept outside the list, so it is tried last and a listed login
    // with the same number would win.
    return manutencao.cnpj == cnpj ? &manutencao : nullptr;
}

} // namespace servers
