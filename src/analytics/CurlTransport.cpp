/*
 * Sends each request as one blocking libcurl GET on a fresh easy handle, throws the answer away,
 * and frees the header list and the handle through unique_ptr deleters on every return. Abandoning
 * works through the atomic flag: send returns at once when the flag is already set, and during a
 * transfer the progress callback reads it so that libcurl aborts.
 */
#include "analytics/CurlTransport.h"

#include <QHostAddress>
#include <QUrl>

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace vediv::analytics {

namespace {

size_t discardAnswer(char *, size_t size, size_t count, void *)
{
    // Reporting every byte as taken keeps libcurl from counting the body as a write error and from
    // printing it to standard output, where its default write function sends it.
    return size * count;
}

int stopWhenAbandoned(void *abandoned, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // A nonzero return makes libcurl abort the transfer with CURLE_ABORTED_BY_CALLBACK.
    return static_cast<std::atomic<bool> *>(abandoned)->load() ? 1 : 0;
}

bool isLoopback(const QByteArray &url)
{
    const QString host = QUrl::fromEncoded(url).host();
    return host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

struct EasyDeleter
{
    void operator()(CURL *handle) const { curl_easy_cleanup(handle); }
};

struct ListDeleter
{
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};

} // namespace

CurlTransport::CurlTransport()
{
    // libcurl's global set-up is done once, before any worker thread uses it.
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void CurlTransport::send(const AnalyticsRequest &request)
{
    if (m_abandoned)
        return;
    const std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    if (!easy)
        return;
    curl_slist *headers = nullptr;
    for (const auto &[name, value] : request.headers) {
        curl_slist *more = curl_slist_append(headers, (name + ": " + value).constData());
        // A failed append returns null and leaves the earlier list allocated, so that list is
        // freed here before the request is given up.
        if (more == nullptr) {
            curl_slist_free_all(headers);
            return;
        }
        headers = more;
    }
    const std::unique_ptr<curl_slist, ListDeleter> headerList(headers);

    CURL *h = easy.get();
    curl_easy_setopt(h, CURLOPT_URL, request.url.constData());
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headerList.get());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https,http");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    // Signals are not the worker's to take, and a timeout must not raise one in the program.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, totalTimeoutMs);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &discardAnswer);
    // Progress calls are off by default; turning them on is what lets the abandon flag be seen
    // during a transfer.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &stopWhenAbandoned);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &m_abandoned);
    // A collection endpoint on this machine is reached directly, never through a proxy.
    if (isLoopback(request.url))
        curl_easy_setopt(h, CURLOPT_NOPROXY, "*");
    // The result is ignored: a failed or timed-out send loses only that report.
    curl_easy_perform(h);
}

} // namespace vediv::analytics
