/*
 * Keeps the running and finished catalogue builds in one map guarded by a mutex. A job is started
 * under its key, moved on by polls and then fetched; fetching leaves it in place. An update job
 * holds its finished bytes from the start and just counts up, while a database job is ready when
 * its counter is full and its background build has ended. Waiting for a build is done on a copy of
 * its future, outside the lock.
 */
#include "gateway/CatalogueJobs.h"

#include <chrono>

namespace servers {

CatalogueJobs::~CatalogueJobs() {
    clear();
}

QString CatalogueJobs::chave(int fabrica, const QString& sessao, const QString& dbindex) {
    return QStringLiteral("%1|%2|%3").arg(fabrica).arg(sessao, dbindex);
}

// A job stores its step when it starts, so a change here affects later jobs and not those already
// counting.
void CatalogueJobs::setSteps(int atualizacao, int banco) {
    std::lock_guard lock(FMutex);
    FPassoAtualizacao = atualizacao;
    FPassoBanco = banco;
}

int CatalogueJobs::passo(int total, int configurado) const {
    // Rounds a third of the total up so that three polls suffice: 10 records give a step of 4 and
    // the counts 4, 8, 10. The minimum of 1 covers a total of 0.
    return configurado > 0 ? configurado : std::max(1, (total + 2) / 3);
}

// Asks without waiting. The ehBanco test must come first, because an update job has no valid
// future to query.
bool CatalogueJobs::construido(const Job& job) const {
    return !job.ehBanco || job.construcao.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void CatalogueJobs::iniciarAtualizacao(const QString& chave, const QByteArray& documento, int total) {
    std::lock_guard lock(FMutex);
    Job job;
    job.total = total;
    job.passo = passo(total, FPassoAtualizacao);
    job.resultado = documento;
    // Starting again under the same key replaces the earlier job and its progress.
    FJobs.insert(chave, job);
}

std::optional<CatalogueJobs::Progresso> CatalogueJobs::avancarAtualizacao(const QString& chave) {
    std::lock_guard lock(FMutex);
    auto it = FJobs.find(chave);
    if (it == FJobs.end() || it->ehBanco) return std::nullopt;
    it->executados = std::min(it->total, it->executados + it->passo);
    return Progresso{it->total, it->executados};
}

void CatalogueJobs::iniciarBanco(const QString& chave, int tamanho, std::function<QByteArray()> gerar) {
    Job job;
    job.total = tamanho;
    job.ehBanco = true;
    job.construcao = std::async(std::launch::async, std::move(gerar)).share();
    std::lock_guard lock(FMutex);
    job.passo = passo(tamanho, FPassoBanco);
    FJobs.insert(chave, job);
}

std::optional<int> CatalogueJobs::avancarBanco(const QString& chave) {
    // The shared future is copied under the lock and awaited after it is released, so other
    // sessions can go on polling during the wait.
    std::shared_future<QByteArray> construcao;
    int total = 0;
    {
        std::lock_guard lock(FMutex);
        auto it = FJobs.find(chave);
        if (it == FJobs.end() || !it->ehBanco) return std::nullopt;
        it->executados = std::min(it->total, it->executados + it->passo);
        if (it->executados < it->total) return std::max(1, it->executados);
        construcao = it->construcao;
        total = it->total;
    }
    // Counted out but still building: the poll waits about one polling interval for it, as a real build's
    // progress would, so a client whose clock runs fast cannot poll through its deadline in a second.
    if (construcao.wait_for(std::chrono::seconds(2)) != std::future_status::ready)
        return std::max(1, total - 1);
    construcao.get(); // a failed build ends here, with its error
    return -1;
}

CatalogueJobs::Estado CatalogueJobs::documento(const QString& chave, QByteArray& saida) const {
    std::lock_guard lock(FMutex);
    const auto it = FJobs.constFind(chave);
    if (it == FJobs.constEnd() || it->ehBanco) return Estado::Desconhecido;
    if (it->executados < it->total) return Estado::Pendente;
    saida = it->resultado;
    return Estado::Pronto;
}

CatalogueJobs::Estado CatalogueJobs::banco(const QString& chave, QByteArray& saida) const {
    std::shared_future<QByteArray> construcao;
    {
        std::lock_guard lock(FMutex);
        const auto it = FJobs.constFind(chave);
        if (it == FJobs.constEnd() || !it->ehBanco) return Estado::Desconhecido;
        if (it->executados < it->total || !construido(*it)) return Estado::Pendente;
        construcao = it->construcao;
    }
    // Does not block, as the build was seen to be finished; if it failed, its exception is
    // rethrown here.
    saida = construcao.get();
    return Estado::Pronto;
}

void CatalogueJobs::clear() {
    QHash<QString, Job> antigos;
    {
        std::lock_guard lock(FMutex);
        antigos.swap(FJobs);
    }
    // Builds still running finish here, outside the lock.
}

} // namespace servers
