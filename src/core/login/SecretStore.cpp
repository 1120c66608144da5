#include "SecretStore.h"

#include "app/AppError.h"
#include "store/DataRoot.h"
#include "store/DurableFile.h"

#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <qt6keychain/keychain.h>

namespace SecretStore {
namespace {
constexpr int kTamanhoChave = 32;
constexpr int kTamanhoNonce = 12;
constexpr int kTamanhoTag = 16;
const QString kServicoKeyring = QStringLiteral("Trelvanomist");
const QByteArray kDadosAssociados = QByteArrayLiteral("trelvanomist-senha-v1");

QByteArray bytesAleatorios(int n) {
    QByteArray bytes(n, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), n) != 1)
        throw AppError(QStringLiteral("Não foi possível gerar uma chave aleatória."));
    return bytes;
}

// A keyring is only asked when a desktop session bus exists: without one the request would only fail,
// and a bus without a secret service could keep the login waiting for its activation time-out.
bool keyringDisponivel() {
    return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") &&
           qEnvironmentVariable("TRELVANOMIST_KEYRING") != QLatin1String("0");
}

template <typename Job> bool executar(Job& job) {
    job.setAutoDelete(false);
    QEventLoop espera;
    QObject::connect(&job, &QKeychain::Job::finished, &espera, &QEventLoop::quit);
    job.start();
    espera.exec();
    return job.error() == QKeychain::NoError;
}

// The key of this data root in the keyring, created there on first use; empty when the keyring fails.
QByteArray chaveDoKeyring() {
    const QString nome = QStringLiteral("chave-senhas:") + QDir(DataRoot::caminho()).absolutePath();
    QKeychain::ReadPasswordJob leitura(kServicoKeyring);
    leitura.setKey(nome);
    if (executar(leitura) && leitura.binaryData().size() == kTamanhoChave) return leitura.binaryData();
    if (leitura.error() != QKeychain::EntryNotFound) return {};
    const QByteArray nova = bytesAleatorios(kTamanhoChave);
    QKeychain::WritePasswordJob escrita(kServicoKeyring);
    escrita.setKey(nome);
    escrita.setBinaryData(nova);
    return executar(escrita) ? nova : QByteArray();
}

// The key in the file of the data root, made there when there is none. A file that cannot be read or
// holds no key raises AppError, unless `substituir` asks for a new key in its place.
QByteArray chaveDoArquivo(bool substituir) {
    QFile arquivo(ArquivoChave());
    if (arquivo.exists()) {
        if (arquivo.permissions() &
            ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser))
            arquivo.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        const QByteArray chave = arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
        if (chave.size() == kTamanhoChave) return chave;
        if (!substituir)
            throw AppError(QStringLiteral("A chave de senhas \"%1\" não pôde ser lida ou está danificada.")
                               .arg(ArquivoChave()));
    }
    DataRoot::CriarPastaBanco();
    const QByteArray nova = bytesAleatorios(kTamanhoChave);
    DurableFile::GravarPrivado(ArquivoChave(), nova);
    return nova;
}

QHash<QString, QByteArray>& chaves() {
    static QHash<QString, QByteArray> porRaiz;
    return porRaiz;
}

QByteArray chaveInstalacao(bool substituir) {
    const QString raiz = DataRoot::caminho();
    QByteArray& chave = chaves()[raiz];
    if (chave.isEmpty()) {
        // Once a key file exists it stays the key, so the passwords it sealed remain readable.
        if (!QFile::exists(ArquivoChave()) && keyringDisponivel()) chave = chaveDoKeyring();
        if (chave.isEmpty()) chave = chaveDoArquivo(substituir);
    }
    return chave;
}

struct Cifra {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~Cifra() { EVP_CIPHER_CTX_free(ctx); }
};

const unsigned char* u(const QByteArray& b) {
    return reinterpret_cast<const unsigned char*>(b.constData());
}
unsigned char* u(QByteArray& b) {
    return reinterpret_cast<unsigned char*>(b.data());
}

QByteArray selar(const QByteArray& chave, const QByteArray& texto) {
    const QByteArray nonce = bytesAleatorios(kTamanhoNonce);
    QByteArray cifrado(texto.size(), '\0');
    QByteArray tag(kTamanhoTag, '\0');
    Cifra c;
    int n = 0, fim = 0;
    const bool ok =
        c.ctx && EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, u(chave), u(nonce)) == 1 &&
        EVP_EncryptUpdate(c.ctx, nullptr, &n, u(kDadosAssociados), int(kDadosAssociados.size())) == 1 &&
        EVP_EncryptUpdate(c.ctx, u(cifrado), &n, u(texto), int(texto.size())) == 1 &&
        EVP_EncryptFinal_ex(c.ctx, u(cifrado) + n, &fim) == 1 &&
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, kTamanhoTag, u(tag)) == 1;
    if (!ok) throw AppError(QStringLiteral("Não foi possível proteger a senha."));
    return nonce + cifrado + tag;
}

// Empty when the text was not sealed with this key (or was altered).
QByteArray abrir(const QByteArray& chave, const QByteArray& selado) {
    if (selado.size() < kTamanhoNonce + kTamanhoTag) return {};
    const QByteArray nonce = selado.left(kTamanhoNonce);
    QByteArray tag = selado.right(kTamanhoTag);
    const QByteArray cifrado = selado.mid(kTamanhoNonce, selado.size() - kTamanhoNonce - kTamanhoTag);
    QByteArray texto(cifrado.size(), '\0');
    Cifra c;
    int n = 0, fim = 0;
    const bool ok =
        c.ctx && EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, u(chave), u(nonce)) == 1 &&
        EVP_DecryptUpdate(c.ctx, nullptr, &n, u(kDadosAssociados), int(kDadosAssociados.size())) == 1 &&
        EVP_DecryptUpdate(c.ctx, u(texto), &n, u(cifrado), int(cifrado.size())) == 1 &&
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, kTamanhoTag, u(tag)) == 1 &&
        EVP_DecryptFinal_ex(c.ctx, u(texto) + n, &fim) == 1;
    return ok ? texto : QByteArray();
}
} // namespace

QString ArquivoChave() {
    return DataRoot::caminho() + QStringLiteral("/chave-senhas.bin");
}

QString Proteger(const QString& senha) {
    if (senha.isEmpty()) return {};
    // What a damaged key sealed is lost already: a new key lets passwords be remembered again.
    return Prefixo + QString::fromLatin1(selar(chaveInstalacao(true), senha.toUtf8()).toBase64());
}

QString Recuperar(const QString& guardado) {
    if (!guardado.startsWith(Prefixo)) return guardado;
    QByteArray chave;
    try {
        chave = chaveInstalacao(false);
    } catch (const AppError& e) {
        // A key problem must not keep anyone from logging in: the password is simply not remembered.
        qWarning().noquote() << "Senha lembrada ignorada:" << e.mensagem();
        return {};
    }
    const QByteArray selado = QByteArray::fromBase64(guardado.mid(Prefixo.size()).toLatin1());
    return QString::fromUtf8(abrir(chave, selado));
}

bool Protegida(const QString& guardado) {
    return guardado.isEmpty() || guardado.startsWith(Prefixo);
}

void EsquecerChave() {
    chaves().clear();
}

} // namespace SecretStore
