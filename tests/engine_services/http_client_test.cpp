/*
 * Runs the HTTP client against a server on the loopback address and checks the result, status,
 * headers and body of each finished request. Requests are started without blocking and end while
 * frames are polled, so tests wait for isDone before they read an answer. The first fixture's
 * routes mostly echo what arrived, which lets a test compare it with what was sent. The second
 * fixture answers with oversized bodies and redirects that must end in a bounded failure.
 */
#include "engine/http_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>

#include "support/frame_polling.h"
#include "support/loopback_http_server.h"

namespace {

using engine::HttpResult;

class HttpClientTest : public ::testing::Test {
 protected:
  // The routes are added before the server starts, so no request can arrive while the table is
  // still changing.
  void SetUp() override {
    auto& routes = server_.Routes();
    routes.Get(R"(/status/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
      response.status = std::stoi(request.matches[1]);
      // A 204 answer has no body by definition, so none is set, and the status test skips its body
      // check for that code.
      if (response.status != 204) response.set_content("body of " + std::string(request.matches[1]), "text/plain");
    });
    routes.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
      // The wait ends early when the server is stopping, so a test that gave up on this route does
      // not hold up the shutdown.
      server_.SleepUnlessStopping(std::chrono::milliseconds(800));
      response.set_content("late", "text/plain");
    });
    routes.Get("/headers", [](const httplib::Request& request, httplib::Response& response) {
      response.set_header("X-Echo-Token", request.get_header_value("X-Token"));
      response.set_content(request.get_header_value("login-username"), "application/json");
    });
    routes.Get("/bytes", [](const httplib::Request&, httplib::Response& response) {
      // The length is passed because the first byte is zero; without it the string would end there
      // and be empty.
      response.set_content(std::string("\x00\x01\xFFzip", 6), "application/zip");
    });
    // Sends back both the decoded fields and the raw body, so a test sees the encoding on the wire
    // as well as its meaning.
    routes.Post("/form", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content(request.get_header_value("Content-Type") + "|" + request.get_param_value("id_token") + "|" +
                               request.get_param_value("email") + "|" + request.body,
                           "text/plain");
    });
    routes.Post("/json", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content(request.get_header_value("Content-Type") + "|" + request.body, "text/plain");
    });
    routes.Post("/upload", [](const httplib::Request& request, httplib::Response& response) {
      std::string out;
      // The parts are kept in a map ordered by field name, not by arrival, which is why "note" is
      // expected before "snapshot_1" although it is sent second.
      for (const auto& [name, file] : request.files) {
        out += name + ";" + file.filename + ";" + file.content_type + ";" + std::to_string(file.content.size()) + ";" +
               (file.content == std::string("PK\x03\x04\x00", 5) ? "same" : file.content) + "\n";
      }
      response.set_content(out, "text/plain");
    });
    server_.Start();
  }

  // Drives frames until the request is done and hands the request back. Running out of time is a
  // non-fatal failure, so the caller's checks still run, on an unfinished request.
  std::shared_ptr<engine::HttpRequest> Await(std::shared_ptr<engine::HttpRequest> request) {
    EXPECT_TRUE(test_support::PollFrames([&] { return request->isDone(); }));
    return request;
  }

  // The client is declared after the server and so is destroyed first, while the server still
  // exists.
  test_support::LoopbackHttpServer server_;
  engine::HttpClient client_;
};

TEST_F(HttpClientTest, StatusCodesGiveSuccessOrProtocolErrorWithCodeAndBody) {
  struct Case {
    int status;
    HttpResult result;
  };
  for (const Case& c : {Case{200, HttpResult::Success}, Case{204, HttpResult::Success},
                        Case{201, HttpResult::Success}, Case{400, HttpResult::ProtocolError},
                        Case{404, HttpResult::ProtocolError}, Case{500, HttpResult::ProtocolError}}) {
    SCOPED_TRACE(c.status);
    auto request = Await(client_.Get(server_.Url("/status/" + std::to_string(c.status))));
    EXPECT_EQ(request->result(), c.result);
    EXPECT_EQ(request->responseCode(), c.status);
    // The error text is empty exactly when the request succeeded.
    EXPECT_EQ(request->error().empty(), c.result == HttpResult::Success);
    if (c.status != 204) {
      EXPECT_EQ(request->text(), "body of " + std::to_string(c.status));
    }
  }
}

TEST_F(HttpClientTest, SlowAnswerArrivesWithoutTimeOutAndFailsAsConnectionErrorWithOne) {
  auto patient = client_.Get(server_.Url("/slow"));
  auto options = engine::HttpRequestOptions::Get(server_.Url("/slow"));
  // 0.2 seconds against an answer that takes 0.8. The patient request was started first and still
  // has about 0.6 seconds to go when this one times out, which the isDone check below relies on.
  options.timeout_seconds = 0.2;
  auto hasty = Await(client_.Send(options));
  EXPECT_FALSE(patient->isDone()) << "the slow answer is still on its way";
  EXPECT_EQ(hasty->result(), HttpResult::ConnectionError);
  // Without an answer there is no status, and the code stays 0.
  EXPECT_EQ(hasty->responseCode(), 0);
  EXPECT_EQ(hasty->error(), "Request timeout");

  Await(patient);
  EXPECT_EQ(patient->result(), HttpResult::Success);
  EXPECT_EQ(patient->text(), "late");
}

TEST_F(HttpClientTest, RefusedConnectionIsAConnectionError) {
  // Nothing listens on this port, so the connection is refused at once instead of timing out.
  auto request = Await(client_.Get("http://127.0.0.1:" + std::to_string(test_support::LoopbackHttpServer::ClosedPort()) + "/"));
  EXPECT_EQ(request->result(), HttpResult::ConnectionError);
  EXPECT_EQ(request->error(), "Cannot connect to destination host");
  EXPECT_EQ(request->responseCode(), 0);
}

TEST_F(HttpClientTest, RequestHeadersArriveAndResponseHeadersAreReadable) {
  auto request = Await(client_.Get(server_.Url("/headers"), {{"X-Token", "abc 123"}, {"login-username", "tester.one"}}));
  EXPECT_EQ(request->result(), HttpResult::Success);
  EXPECT_EQ(request->text(), "tester.one");
  // Header names are matched without regard to case: the server sent X-Echo-Token.
  EXPECT_EQ(request->GetResponseHeader("x-echo-token"), "abc 123");
  EXPECT_EQ(request->GetResponseHeader("Content-Type"), "application/json");
  EXPECT_EQ(request->GetResponseHeader("X-Missing"), "");
}

TEST_F(HttpClientTest, DownloadKeepsBinaryBytes) {
  auto request = Await(client_.Get(server_.Url("/bytes")));
  EXPECT_EQ(request->data(), (std::vector<std::uint8_t>{0x00, 0x01, 0xFF, 'z', 'i', 'p'}));
  EXPECT_EQ(request->GetResponseHeader("Content-Type"), "application/zip");
}

TEST_F(HttpClientTest, FormPostFieldsArriveDecodedAsSent) {
  auto request = Await(client_.PostForm(server_.Url("/form"), {{"id_token", "a+b/c= d"}, {"email", "kid@example.org"}}));
  // In the raw body a plus must be sent as %2B, since a bare plus in a form means a space. The
  // space itself goes out as %20.
  EXPECT_EQ(request->text(),
            "application/x-www-form-urlencoded|a+b/c= d|kid@example.org|id_token=a%2Bb%2Fc%3D%20d&email=kid%40example.org");
}

TEST_F(HttpClientTest, JsonPostArrivesWithItsContentType) {
  auto request = Await(client_.PostJson(server_.Url("/json"), R"({"event":"ad_loaded","n":1})"));
  EXPECT_EQ(request->text(), R"(application/json|{"event":"ad_loaded","n":1})");
}

TEST_F(HttpClientTest, MultipartFilePartsArriveWithNameFileNameAndContentType) {
  auto request = Await(client_.PostMultipart(
      server_.Url("/upload"),
      {{"snapshot_1", std::string("PK\x03\x04\x00", 5), "snapshot_1.zip", "application/zip"},
       {"note", "plain field", "", ""}}));
  EXPECT_EQ(request->result(), HttpResult::Success);
  // The plain field arrives as a part without file name or content type. The zip part reads "same"
  // when its five bytes, including the closing zero, came through unchanged.
  EXPECT_EQ(request->text(), "note;;;11;plain field\nsnapshot_1;snapshot_1.zip;application/zip;5;same\n");
}

TEST_F(HttpClientTest, AbortEndsARunningRequestAsConnectionError) {
  auto request = client_.Get(server_.Url("/slow"));
  // The route waits 800 milliseconds, so the request is still open when it is aborted.
  request->Abort();
  Await(request);
  EXPECT_EQ(request->result(), HttpResult::ConnectionError);
  EXPECT_EQ(request->error(), "Request aborted");
}

}  // namespace

namespace {

// Hostile answers: each must end as a failure, without the client reading without bound or
// following without end.
class HostileServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& routes = server_.Routes();
    routes.Get("/endless", [](const httplib::Request&, httplib::Response& response) {
      response.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
        // Static, so the 64 KiB block is built once and not for each write.
        static const std::string kChunk(64 * 1024, 'x');
        return sink.write(kChunk.data(), kChunk.size());  // until the client stops reading
      });
    });
    routes.Get("/announced", [](const httplib::Request&, httplib::Response& response) {
      // 307200 bytes with the length stated up front, over the default limit of 262144 in Fetch.
      // The endless route states no length, so there the limit has to be noticed while reading.
      response.set_content(std::string(300 * 1024, 'y'), "text/plain");
    });
    routes.Get("/loop", [this](const httplib::Request&, httplib::Response& response) {
      // Counted on the server's thread and read by the test, hence the atomic.
      ++loopHits_;
      response.set_redirect("/loop");
    });
    // Each redirect lowers the number in the path by one, so /hops/5 takes five redirects before
    // it answers.
    routes.Get(R"(/hops/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
      const int left = std::stoi(request.matches[1]);
      if (left == 0)
        response.set_content("arrived", "text/plain");
      else
        response.set_redirect("/hops/" + std::to_string(left - 1));
    });
    routes.Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
      response.set_redirect("file:///etc/passwd");
    });
    routes.Get("/to-ftp", [](const httplib::Request&, httplib::Response& response) {
      response.set_redirect("ftp://127.0.0.1/x");
    });
    server_.Start();
  }

  // Like Await, but with a body limit that a test can raise; it returns once the request has ended
  // or polling gave up.
  std::shared_ptr<engine::HttpRequest> Fetch(const std::string& path, std::size_t limit = 256 * 1024) {
    auto options = engine::HttpRequestOptions::Get(server_.Url(path));
    options.max_body_bytes = limit;
    auto request = client_.Send(options);
    EXPECT_TRUE(test_support::PollFrames([&] { return request->isDone(); }));
    return request;
  }

  test_support::LoopbackHttpServer server_;
  std::atomic<int> loopHits_{0};
  engine::HttpClient client_;
};

TEST_F(HostileServerTest, BodiesOverTheLimitFail) {
  for (const char* path : {"/endless", "/announced"}) {
    const auto request = Fetch(path);
    EXPECT_EQ(request->result(), HttpResult::DataProcessingError) << path;
    // The part read before the limit was hit is not handed out.
    EXPECT_TRUE(request->text().empty()) << path;
    EXPECT_NE(request->error().find("larger than 262144 bytes"), std::string::npos) << request->error();
  }
  // At the limit it arrives whole.
  EXPECT_EQ(Fetch("/announced", 300 * 1024)->result(), HttpResult::Success);
}

TEST_F(HostileServerTest, RedirectsEndAfterFiveAndStayOnTheWeb) {
  // Five redirects are followed and the sixth is refused, so 5 and 6 are the two sides of the
  // limit.
  EXPECT_EQ(Fetch("/hops/5")->text(), "arrived");
  EXPECT_NE(Fetch("/hops/6")->result(), HttpResult::Success);
  const auto loop = Fetch("/loop");
  EXPECT_EQ(loop->result(), HttpResult::ConnectionError);
  EXPECT_EQ(loop->error(), "Too many redirects");
  EXPECT_EQ(loopHits_.load(), 6);  // the request and five redirects
  // A redirect may not leave HTTP for another scheme; it ends as a connection error with no body.
  for (const char* path : {"/to-file", "/to-ftp"}) {
    const auto request = Fetch(path);
    EXPECT_EQ(request->result(), HttpResult::ConnectionError) << path;
    EXPECT_TRUE(request->text().empty()) << path;
  }
}

}  // namespace
