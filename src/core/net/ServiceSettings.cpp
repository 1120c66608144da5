/*
 * Resolves the installation values, asking the environment first and then the ini file. Nothing is
 * cached: a changed file counts from the next call. Numbers fall back to a default when missing,
 * malformed or not positive, and the geocoding address falls back to one derived from the central
 * url.
 */
#include "ServiceSettings.h"

#include "store/DataRoot.h"

#include <QSettings>
#include <QUrl>

namespace {
QString arquivo() {
    return DataRoot::caminho() + QStringLiteral("/servicos.ini");
}

QString ler(const char* variavel, const QString& chave) {
    const QByteArray doAmbiente = qgetenv(variavel);
    // An empty variable counts as unset, so it cannot blank out a value from the file.
    if (!doAmbiente.isEmpty()) return QString::fromUtf8(doAmbiente);
    return QSettings(arquivo(), QSettings::IniFormat).value(chave).toString();
}
} // namespace

namespace ServiceSettings {
QString CentralUrl() {
    return ler("TRELVANOMIST_CENTRAL_URL", QStringLiteral("central/url"));
}
void GravarCentralUrl(const QString& url) {
    DataRoot::CriarPastaBanco();
    // The temporary QSettings writes its change out when destroyed at the end of this statement. A
    // central url set in the environment still wins over the stored one.
    QSettings(arquivo(), QSettings::IniFormat).setValue(QStringLiteral("central/url"), url);
}
QString MarcadorErros() {
    const QString marcador = ler("TRELVANOMIST_ERROR_MARKER", QStringLiteral("central/marcador"));
    return marcador.isEmpty() ? MarcadorErrosPadrao() : marcador;
}
QString MarcadorErrosPadrao() {
    return QStringLiteral("trelvanomist-demo");
}
QString ManutencaoCNPJ() {
    return ler("TRELVANOMIST_MAINTENANCE_CNPJ", QStringLiteral("manutencao/cnpj"));
}
QString ManutencaoSenha() {
    return ler("TRELVANOMIST_MAINTENANCE_PASSWORD", QStringLiteral("manutencao/senha"));
}
int PrazoAtualizacaoMinutos() {
    bool ok = false;
    const int minutos =
        ler("TRELVANOMIST_CATALOG_DEADLINE_MIN", QStringLiteral("catalogo/prazo_minutos")).toInt(&ok);
    return ok && minutos > 0 ? minutos : 30;
}
int DownloadsSimultaneos() {
    bool ok = false;
    const int simultaneos =
        ler("TRELVANOMIST_PARALLEL_DOWNLOADS", QStringLiteral("catalogo/downloads_simultaneos")).toInt(&ok);
    // Capped at 16: "50" gives 16, while "0" or "abc" gives 4.
    return ok && simultaneos > 0 ? qMin(simultaneos, 16) : 4;
}
QString GeocodificacaoUrl() {
    const QString definida = ler("TRELVANOMIST_GEOCODING_URL", QStringLiteral("mapas/geocodificacao_url"));
    if (!definida.isEmpty()) return definida;
    const QUrl central(CentralUrl());
    // Keeps scheme, host and port and drops the rest, such as "/services/index.php/". A central
    // url without a host yields an empty address.
    return central.isValid() && !central.host().isEmpty()
               ? central.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toString()
               : QString();
}
QString GeocodificacaoChave() {
    return ler("TRELVANOMIST_GEOCODING_KEY", QStringLiteral("mapas/geocodificacao_chave"));
}
QString MapaTilesUrl() {
    return ler("TRELVANOMIST_MAP_TILES", QStringLiteral("mapas/tiles_url"));
}
QString PosicaoFixa() {
    return ler("TRELVANOMIST_POSITION", QStringLiteral("mapas/posicao"));
}
} // namespace ServiceSettings
