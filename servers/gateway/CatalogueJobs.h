#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>
#include <future>
#include <mutex>
#include <optional>

namespace servers {

// The catalogue builds the gateway runs for a session: an update document or a database file, keyed by
// factory, session and database index. Progress moves per poll, not by wall time, so tests decide how
// many polls a build takes.
class CatalogueJobs {
public:
    ~CatalogueJobs();
    static QString chave(int fabrica, const QString& sessao, const QString& dbindex);
    // Records per poll; 0 means a third of the build.
    void setSteps(int atualizacao, int banco);

    void iniciarAtualizacao(const QString& chave, const QByteArray& documento, int total);
    struct Progresso {
        int total = 0;
        int executados = 0;
    };
    // Advances the job one step; nothing when there is no such job.
    std::optional<Progresso> avancarAtualizacao(const QString& chave);

    // `gerar` runs on a thread of its own; the polls report it ready only once it has finished.
    void iniciarBanco(const QString& chave, int tamanho, std::function<QByteArray()> gerar);
    // Records written so far, -1 when the file is ready; nothing when there is no such job.
    // Rethrows the failure of the build.
    std::optional<int> avancarBanco(const QString& chave);

    enum class Estado { Desconhecido, Pendente, Pronto };
    Estado documento(const QString& chave, QByteArray& saida) const;
    Estado banco(const QString& chave, QByteArray& saida) const;
    void clear();

private:
    struct Job {
        int total = 0;
        int executados = 0;
        int passo = 0;
        QByteArray resultado;
        std::shared_future<QByteArray> construcao;
        bool ehBanco = false;
    };
    int passo(int total, int configurado) const;
    bool construido(const Job& job) const;

    mutable std::mutex FMutex;
    QHash<QString, Job> FJobs;
    int FPassoAtualizacao = 0;
    int FPassoBanco = 0;
};

} // namespace servers
