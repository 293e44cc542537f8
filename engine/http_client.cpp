/*
 * Runs HTTP transfers on one background thread with a libcurl multi handle. Send wraps the options
 * and a shared request object in a Transfer, queues it under the mutex and wakes the thread. Loop
 * takes over the queue, configures each transfer and drives them together; libcurl's callbacks
 * collect headers and body in the Transfer until Complete turns the outcome into a result on the
 * request. Apart from the wakeup call, the curl handles are used only by that thread while it
 * runs, and the mutex guards just the queue, the counter and the stop flag.
 */
#include "engine/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <limits>
#include <map>

namespace engine {

namespace {

// Shared by all clients in the process, so libcurl's global setup runs once however many are
// created.
std::once_flag curl_init_once;

std::string TrimLine(std::string text) {
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  return text.substr(start);
}

}  // namespace

// Everything one request needs while libcurl works on it. It lives on the heap and must not move
// or die before its easy handle is removed from the multi handle, because libcurl holds raw
// pointers to it, its error buffer and its request body.
struct HttpClient::Transfer {
  std::shared_ptr<HttpRequest> request;
  HttpRequestOptions options;
  CURL* easy = nullptr;
  curl_slist* header_list = nullptr;
  curl_mime* mime = nullptr;
  std::string body;
  std::map<std::string, std::string> headers;
  std::string status_line;
  char error_buffer[CURL_ERROR_SIZE] = {0};
  bool body_too_large = false;

  // The null checks matter for a transfer that never reached Setup, such as one refused by Send
  // during shutdown.
  ~Transfer() {
    if (mime) curl_mime_free(mime);
    if (header_list) curl_slist_free_all(header_list);
    if (easy) curl_easy_cleanup(easy);
  }

  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<Transfer*>(self);
    const std::size_t bytes = size * count;
    // Compares with the room left instead of adding sizes, which could overflow. With a limit of
    // 100 and 90 bytes held, 10 are left, so a chunk of 11 is refused. The min keeps the unsigned
    // subtraction from wrapping below zero.
    if (bytes > transfer->options.max_body_bytes - std::min(transfer->options.max_body_bytes, transfer->body.size())) {
      transfer->body_too_large = true;
      return 0;  // ends the transfer with a write error
    }
    transfer->body.append(data, bytes);
    return bytes;
  }

  static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<Transfer*>(self);
    const std::string line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) {  // a new answer (after a redirect or 100 Continue)
      // Headers of the earlier answer are dropped, so the request ends up with those of the last
      // answer only.
      transfer->headers.clear();
      transfer->status_line = TrimLine(line);
    } else {
      // Only the first colon splits the line, so a value such as "10:30" stays whole. Lines
      // without a colon, like the blank one that ends the headers, are skipped. A repeated name
      // keeps its last value.
      const std::size_t colon = line.find(':');
      if (colon != std::string::npos) {
        transfer->headers[TrimLine(line.substr(0, colon))] = TrimLine(line.substr(colon + 1));
      }
    }
    return size * count;
  }

  static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A nonzero return makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK, which
    // Complete reports as "Request aborted". Abort itself only sets a flag, so it takes effect the
    // next time libcurl calls this.
    return static_cast<Transfer*>(self)->request->AbortRequested() ? 1 : 0;
  }

  // Runs on the client's thread, once per transfer, before the easy handle joins the multi handle.
  // The options must stay unchanged afterwards, since the body is not copied.
  void Setup() {
    easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, options.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error_buffer);
    // Keeps libcurl from using signals for timeouts, which is unsuitable in a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    // libcurl calls the progress function only when this is off; without it Abort would go
    // unnoticed.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, options.follow_redirects ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, HttpRequestOptions::kMaxRedirects);
    // Only the web's own protocols, and a secure request stays secure across redirects.
    const bool secure = options.url.size() >= 8 && curl_strnequal(options.url.c_str(), "https://", 8);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    // Seconds become whole milliseconds, so 2.5 gives 2500. Zero or less leaves libcurl's default
    // in place.
    if (options.connect_timeout_seconds > 0) {
      curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connect_timeout_seconds * 1000.0));
    }
    // curl_off_t is signed, so a limit too large for it is not passed on; OnBody still applies it.
    if (options.max_body_bytes < static_cast<std::size_t>(std::numeric_limits<curl_off_t>::max())) {
      // An announced length over the limit fails before the body is read.
      curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.max_body_bytes));
    }
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    if (options.timeout_seconds > 0) {
      curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout_seconds * 1000.0));
    }
    for (const auto& [name, value] : options.headers) {
      header_list = curl_slist_append(header_list, (name + ": " + value).c_str());
    }
    // For multipart, libcurl writes this header itself because it must carry the boundary between
    // the parts.
    if (!options.content_type.empty() && options.multipart.empty()) {
      header_list = curl_slist_append(header_list, ("Content-Type: " + options.content_type).c_str());
    }
    // No "Expect: 100-continue" round trip for large bodies.
    header_list = curl_slist_append(header_list, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, header_list);

    if (!options.multipart.empty()) {
      mime = curl_mime_init(easy);
      for (const MultipartPart& part : options.multipart) {
        curl_mimepart* field = curl_mime_addpart(mime);
        curl_mime_name(field, part.name.c_str());
        // The explicit size lets a part hold binary data with zero bytes. libcurl copies the data.
        curl_mime_data(field, part.data.data(), part.data.size());
        if (!part.file_name.empty()) {
          curl_mime_filename(field, part.file_name.c_str());
          curl_mime_type(field, part.content_type.empty() ? "application/octet-stream" : part.content_type.c_str());
        } else if (!part.content_type.empty()) {
          curl_mime_type(field, part.content_type.c_str());
        }
      }
      curl_easy_setopt(easy, CURLOPT_MIMEPOST, mime);
    } else if (options.method == "POST" || !options.body.empty()) {
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(options.body.size()));
      // libcurl keeps this pointer without copying, so options.body must live as long as the
      // transfer. The size set above lets the body contain zero bytes.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, options.body.data());
    }
    if (options.method == "HEAD") {
      // Tells libcurl that no body follows. Merely changing the method name to HEAD would leave it
      // waiting for one.
      curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (options.method != "GET" && options.method != "POST") {
      // Replaces only the method name. A PUT with a body is set up as a POST above and renamed
      // here.
      curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, options.method.c_str());
    }
  }

  // Maps libcurl's outcome to the request's result, text and status. The order of the branches
  // counts: the size limit is tested before the general write error, because OnBody stops an
  // oversized body by causing just that error.
  void Complete(CURLcode code) {
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    HttpResult result = HttpResult::Success;
    std::string error;
    if (code == CURLE_OK) {
      // For libcurl a 404 is a completed transfer, so HTTP errors are told apart here by status.
      // The body and headers are still handed over.
      if (status >= 400) {
        result = HttpResult::ProtocolError;
        error = status_line.empty() ? "HTTP/1.1 " + std::to_string(status) : status_line;
      }
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
      result = HttpResult::ConnectionError;
      error = "Request aborted";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      result = HttpResult::ConnectionError;
      error = "Request timeout";
    } else if (code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST ||
               code == CURLE_COULDNT_RESOLVE_PROXY) {
      result = HttpResult::ConnectionError;
      error = "Cannot connect to destination host";
    } else if (body_too_large || code == CURLE_FILESIZE_EXCEEDED) {
      result = HttpResult::DataProcessingError;
      error = "The answer is larger than " + std::to_string(options.max_body_bytes) + " bytes";
      body.clear();
    } else if (code == CURLE_TOO_MANY_REDIRECTS) {
      result = HttpResult::ConnectionError;
      error = "Too many redirects";
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
      result = HttpResult::ConnectionError;
      error = "Protocol not allowed (http and https only, and never from https to http)";
    } else if (code == CURLE_WRITE_ERROR || code == CURLE_BAD_CONTENT_ENCODING || code == CURLE_PARTIAL_FILE) {
      result = HttpResult::DataProcessingError;
      error = error_buffer[0] ? error_buffer : curl_easy_strerror(code);
    } else {
      result = HttpResult::ConnectionError;
      error = error_buffer[0] ? error_buffer : curl_easy_strerror(code);
    }
    // A status may already have arrived, for example 200 before a timeout in the middle of the
    // body. It is cleared so that a connection error reads as no answer.
    if (result == HttpResult::ConnectionError) status = 0;
    request->Finish(result, status, std::move(body), std::move(headers), std::move(error));
  }
};

HttpClient::HttpClient() {
  std::call_once(curl_init_once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
  // Started last, because Loop uses multi_ at once.
  thread_ = std::thread([this] { Loop(); });
}

HttpClient::~HttpClient() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  // Cuts short the wait in Loop. The join must come before the cleanup: the thread uses the multi
  // handle until it returns, and by then it has removed and freed its easy handles.
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  thread_.join();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<HttpRequest> HttpClient::Send(HttpRequestOptions options) {
  auto transfer = std::make_unique<Transfer>();
  // The URL is copied into the request before the options are moved away on the next line.
  transfer->request = std::make_shared<HttpRequest>(options.url);
  transfer->options = std::move(options);
  auto request = transfer->request;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Checked under the same lock that guards the queue, so nothing can be queued after Loop has
    // taken its last batch. The caller gets a request that is already finished.
    if (stopping_) {
      request->Finish(HttpResult::ConnectionError, 0, {}, {}, "Request aborted");
      return request;
    }
    incoming_.push_back(std::move(transfer));
    ++active_;
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  return request;
}

std::shared_ptr<HttpRequest> HttpClient::Get(std::string url, std::vector<std::pair<std::string, std::string>> headers) {
  return Send(HttpRequestOptions::Get(std::move(url), std::move(headers)));
}

std::shared_ptr<HttpRequest> HttpClient::PostForm(std::string url,
                                                  const std::vector<std::pair<std::string, std::string>>& fields) {
  return Send(HttpRequestOptions::PostForm(std::move(url), fields));
}

std::shared_ptr<HttpRequest> HttpClient::PostMultipart(std::string url, std::vector<MultipartPart> parts) {
  return Send(HttpRequestOptions::PostMultipart(std::move(url), std::move(parts)));
}

std::shared_ptr<HttpRequest> HttpClient::PostJson(std::string url, std::string json) {
  return Send(HttpRequestOptions::PostJson(std::move(url), std::move(json)));
}

void HttpClient::FireAndForget(HttpRequestOptions options) { Send(std::move(options)); }

std::size_t HttpClient::ActiveCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return active_;
}

void HttpClient::Loop() {
  CURLM* multi = static_cast<CURLM*>(multi_);
  std::vector<std::unique_ptr<Transfer>> running;
  for (;;) {
    std::vector<std::unique_ptr<Transfer>> fresh;
    bool stopping;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Taking the queue and the stop flag under one lock ensures that requests queued before the
      // stop are in this batch. The slower curl work then runs without the lock.
      fresh.swap(incoming_);
      stopping = stopping_;
    }
    for (auto& transfer : fresh) {
      transfer->Setup();
      curl_multi_add_handle(multi, transfer->easy);
      running.push_back(std::move(transfer));
    }
    // Comes after the new transfers have joined `running`, so the closing loop below ends them too
    // and no caller polls forever.
    if (stopping) break;

    int still_running = 0;
    curl_multi_perform(multi, &still_running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      // The handle and code are copied first, since the message is no longer valid once its handle
      // is removed.
      CURL* easy = message->easy_handle;
      const CURLcode code = message->data.result;
      auto it = std::find_if(running.begin(), running.end(), [easy](const auto& t) { return t->easy == easy; });
      curl_multi_remove_handle(multi, easy);
      if (it == running.end()) continue;
      (*it)->Complete(code);
      // Frees the easy handle, which must have left the multi handle by now. The count drops after
      // Complete, so ActiveCount may briefly include a request that is already done.
      running.erase(it);
      std::lock_guard<std::mutex> lock(mutex_);
      --active_;
    }
    // Sleeps until there is network activity, a wakeup from Send or the destructor, or 100 ms have
    // passed.
    curl_multi_poll(multi, nullptr, 0, 100, nullptr);
  }
  for (auto& transfer : running) {
    curl_multi_remove_handle(multi, transfer->easy);
    transfer->request->Finish(HttpResult::ConnectionError, 0, {}, {}, "Request aborted");
  }
}

}  // namespace engine
