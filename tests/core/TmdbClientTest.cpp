// The TMDB client's limits and answers: the key sent as TMDB takes it and
// never shown, 429 honoured, failures tried again after growing waits, a
// refused key ending all requests, 4 at once, 20 a second. The clock is
// turned by hand wherever time counts; the fake TMDB server on 127.0.0.1
// stands for the service where the real HTTP client must take part.
#include <gtest/gtest.h>

#include <thread>

#include "core/lookup/TmdbClient.h"
#include "support/FakeTmdb.h"

namespace {

const char kKey[] = "0123456789abcdef0123456789abcdef";

// A clock that moves only when the client waits.
struct HandClock {
    double now = 100;
    std::vector<double> waits;
    void Attach(TmdbClient& client)
    {
        client.SetClock([this] { return now; }, [this](double seconds) {
            waits.push_back(seconds);
            now += seconds;
        });
    }
};

HttpAnswer Answer(int status, const std::string& body = "{}", const std::string& retryAfter = "")
{
    HttpAnswer answer;
    answer.status = status;
    answer.body = body;
    answer.retryAfter = retryAfter;
    return answer;
}

HttpAnswer Failure(HttpAnswer::Failure failure, const std::string& why)
{
    HttpAnswer answer;
    answer.failure = failure;
    answer.why = why;
    return answer;
}

// A client whose transport answers from the list in turn and records the
// requests and the time each was sent.
struct ScriptedClient {
    TmdbClient client;
    HandClock clock;
    std::vector<HttpAnswer> answers;
    std::vector<HttpRequest> requests;
    std::vector<double> sentAt;

    explicit ScriptedClient(std::vector<HttpAnswer> script, std::string key = kKey)
        : client(Settings(std::move(key))), answers(std::move(script))
    {
        clock.Attach(client);
        client.SetTransport([this](const HttpRequest& request) {
            requests.push_back(request);
            sentAt.push_back(clock.now);
            const size_t at = requests.size() - 1;
            return at < answers.size() ? answers[at] : answers.back();
        });
    }
    static TmdbSettings Settings(std::string key)
    {
        TmdbSettings settings;
        settings.key = std::move(key);
        settings.baseUrl = "http://127.0.0.1:9/3/";
        return settings;
    }
};

}  // namespace

TEST(TmdbClient, AV3KeyGoesAsParameterAV4TokenAsBearerAndNeitherIntoAReason)
{
    ScriptedClient v3({Answer(404, FakeTmdb::ErrorBody(34, "The resource you requested could not be found."))});
    const TmdbFetched missing = v3.client.Fetch(SeasonQuery(1399, 9));
    EXPECT_EQ(TmdbFetched::State::NotFound, missing.state);
    EXPECT_EQ("TMDB answered 404 to tv/1399/season/9: The resource you requested could not be found.", missing.why);
    EXPECT_EQ(std::string("http://127.0.0.1:9/3/tv/1399/season/9?api_key=") + kKey, v3.requests[0].url);
    EXPECT_TRUE(v3.requests[0].headers.empty());

    const std::string token = "eyJhbGciOiJIUzI1NiJ9.eyJhdWQiOiJ4In0.c2lnbmF0dXJl";
    ScriptedClient v4({Answer(500)}, token);
    const TmdbFetched failed = v4.client.Fetch(SearchShowsQuery("Doctor Who", 2005));
    EXPECT_EQ("http://127.0.0.1:9/3/search/tv?query=Doctor%20Who&first_air_date_year=2005", v4.requests[0].url);
    ASSERT_EQ(1u, v4.requests[0].headers.size());
    EXPECT_EQ("Bearer " + token, v4.requests[0].headers[0].second);
    EXPECT_EQ(std::string::npos, failed.why.find(token));
    EXPECT_EQ(std::string::npos, missing.why.find(kKey));
}

TEST(TmdbClient, NetworkFailuresAndServerErrorsAreTriedFourTimesAfterGrowingWaits)
{
    ScriptedClient client({Failure(HttpAnswer::Failure::Timeout, "Operation timed out"), Answer(502),
                           Failure(HttpAnswer::Failure::Cut, "Connection reset"),
                           Failure(HttpAnswer::Failure::Connect, "Could not connect")});
    const TmdbFetched fetched = client.client.Fetch(MovieQuery(550));
    EXPECT_EQ(TmdbFetched::State::Failed, fetched.state);
    EXPECT_EQ("Could not connect (4 tries)", fetched.why);
    ASSERT_EQ(4u, client.sentAt.size());
    EXPECT_NEAR(1.0, client.sentAt[1] - client.sentAt[0], 1e-6);
    EXPECT_NEAR(2.0, client.sentAt[2] - client.sentAt[1], 1e-6);
    EXPECT_NEAR(4.0, client.sentAt[3] - client.sentAt[2], 1e-6);

    // The third try that succeeds ends it.
    ScriptedClient recovers({Answer(503), Answer(500), Answer(200, "{\"id\":550}")});
    EXPECT_EQ(TmdbFetched::State::Answer, recovers.client.Fetch(MovieQuery(550)).state);
    EXPECT_EQ(3, recovers.client.RequestsSent());
}

TEST(TmdbClient, A429WaitsWhatRetryAfterSaysUpToTheLongestPause)
{
    ScriptedClient client({Answer(429, "{}", "3"), Answer(429, "{}", "3600"), Answer(429, "{}", "soon"),
                           Answer(200, "{\"id\":1}")});
    EXPECT_EQ(TmdbFetched::State::Answer, client.client.Fetch(ShowQuery(1)).state);
    ASSERT_EQ(4u, client.sentAt.size());
    EXPECT_NEAR(3.0, client.sentAt[1] - client.sentAt[0], 1e-6);
    EXPECT_NEAR(60.0, client.sentAt[2] - client.sentAt[1], 1e-6);
    EXPECT_NEAR(4.0, client.sentAt[3] - client.sentAt[2], 1e-6);  // no number: the ordinary third wait
}

TEST(TmdbClient, ARefusedKeyEndsEveryLaterRequestWithoutSendingIt)
{
    ScriptedClient client({Answer(401, FakeTmdb::ErrorBody(7, "Invalid API key: You must be granted a valid key.")),
                           Answer(200)});
    const TmdbFetched refused = client.client.Fetch(SearchMoviesQuery("Heat", 1995));
    EXPECT_EQ(TmdbFetched::State::KeyRefused, refused.state);
    EXPECT_EQ("TMDB refused the key (401): Invalid API key: You must be granted a valid key.", refused.why);
    const TmdbFetched later = client.client.Fetch(MovieQuery(949));
    EXPECT_EQ(TmdbFetched::State::KeyRefused, later.state);
    EXPECT_EQ(refused.why, later.why);
    EXPECT_EQ(1u, client.requests.size());
    EXPECT_TRUE(client.client.KeyRefused());
}

TEST(TmdbClient, WhatCannotGetBetterIsNotTriedAgain)
{
    const struct {
        HttpAnswer answer;
        const char* why;
    } cases[] = {
        {Failure(HttpAnswer::Failure::Tls, "SSL certificate problem"), "SSL certificate problem"},
        {Failure(HttpAnswer::Failure::TooLarge, "the answer is larger than 8 bytes"), "the answer is larger"},
        {Answer(200, "<html>"),
         "TMDB's answer to movie/1?append_to_response=credits%2Crelease_dates cannot be read: it is no JSON object"},
        {Answer(200, "[1]"), "TMDB's answer to movie/1"},
        {Answer(400, FakeTmdb::ErrorBody(22, "Invalid page.")), "TMDB answered 400 to movie/1"},
    };
    for (const auto& c : cases) {
        ScriptedClient client({c.answer});
        const TmdbFetched fetched = client.client.Fetch(MovieQuery(1));
        EXPECT_EQ(TmdbFetched::State::Failed, fetched.state) << c.why;
        EXPECT_EQ(0u, fetched.why.find(c.why)) << fetched.why;
        EXPECT_EQ(1u, client.requests.size()) << c.why;
    }
}

TEST(TmdbClient, NeverMoreThanTwentyStartsInASecond)
{
    ScriptedClient client({Answer(200, "{\"id\":1}")});
    for (int i = 0; i < 45; ++i)
        ASSERT_EQ(TmdbFetched::State::Answer, client.client.Fetch(ShowQuery(i + 1)).state);
    ASSERT_EQ(45u, client.sentAt.size());
    for (size_t i = 20; i < client.sentAt.size(); ++i)
        EXPECT_GE(client.sentAt[i] - client.sentAt[i - 20], 1.0 - 1e-9) << i;
    EXPECT_NEAR(2.0, client.sentAt.back() - client.sentAt.front(), 1e-6);
}

TEST(TmdbClient, AStopEndsTheWaitBetweenTries)
{
    ScriptedClient client({Answer(500)});
    client.client.SetStop([&client] { return client.requests.size() >= 2; });
    EXPECT_EQ(TmdbFetched::State::Stopped, client.client.Fetch(ShowQuery(1)).state);
    EXPECT_EQ(2u, client.requests.size());
}

TEST(TmdbClient, AtMostFourRequestsAreUnderWayAtOnceAgainstTheFakeServer)
{
    FakeTmdb tmdb(kKey);
    FakeShow show;
    show.id = 42;
    show.name = "Slow Show";
    tmdb.AddShow(show);
    TmdbClient client(tmdb.ClientSettings());
    // Each answer takes a while, so that requests overlap.
    FakeReply slow;
    slow.delaySeconds = 0.5;
    slow.body = "{\"id\":42}";
    tmdb.AnswerNext(slow, 8);
    std::vector<std::thread> threads;
    std::vector<TmdbFetched::State> states(8);
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] { states[i] = client.Fetch(ShowQuery(42)).state; });
    for (std::thread& thread : threads)
        thread.join();
    for (const TmdbFetched::State state : states)
        EXPECT_EQ(TmdbFetched::State::Answer, state);
    // Never more than 4; more than one, so that they do overlap (how many
    // meet depends on how soon the threads start on a busy machine).
    EXPECT_LE(tmdb.Server().MostAtOnce(), 4);
    EXPECT_GE(tmdb.Server().MostAtOnce(), 2);
    EXPECT_EQ(8, tmdb.RequestCount());
}

TEST(TmdbClient, TalksToTheFakeServerThroughTheSystemsHttpClient)
{
    FakeTmdb tmdb(kKey);
    FakeShow show;
    show.id = 57243;
    show.name = "Doctor Who";
    show.firstAirDate = "2005-03-26";
    tmdb.AddShow(show);
    TmdbClient client(tmdb.ClientSettings());
    const TmdbFetched fetched = client.Fetch(SearchShowsQuery("Doctor Who", 2005));
    ASSERT_EQ(TmdbFetched::State::Answer, fetched.state) << fetched.why;
    EXPECT_NE(std::string::npos, fetched.body.find("\"id\":57243"));
    ASSERT_EQ(1, tmdb.RequestCount());
    const FakeRequest request = tmdb.Server().Requests()[0];
    EXPECT_EQ("/3/search/tv", request.path);
    EXPECT_EQ("Doctor Who", request.query.at("query"));
    EXPECT_EQ("2005", request.query.at("first_air_date_year"));
}

TEST(TmdbClient, NoServerToBeReachedEndsTheRequestsThatWouldWaitAsLong)
{
    ScriptedClient client({Failure(HttpAnswer::Failure::Connect, "Could not resolve host")});
    EXPECT_EQ("Could not resolve host (4 tries)", client.client.Fetch(ShowQuery(1)).why);
    const TmdbFetched later = client.client.Fetch(ShowQuery(2));
    EXPECT_EQ(TmdbFetched::State::Failed, later.state);
    EXPECT_EQ("TMDB cannot be reached: Could not resolve host (4 tries)", later.why);
    EXPECT_EQ(4u, client.requests.size());

    // A server that is slow once is no reason to stop asking.
    ScriptedClient slow({Failure(HttpAnswer::Failure::Timeout, "Operation timed out")});
    slow.client.Fetch(ShowQuery(1));
    slow.client.Fetch(ShowQuery(2));
    EXPECT_EQ(8u, slow.requests.size());
    EXPECT_EQ("", slow.client.Unreachable());
}
