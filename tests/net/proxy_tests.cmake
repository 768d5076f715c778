wyd_test(net_proxy_handshake_tests LABEL unit
  SOURCES wyd_proxy_handshake_test.cpp
  DEPS wyd_net)

wyd_test(net_proxy_tests LABEL net
  SOURCES
    proxy_servers_test.cpp
    wyd_proxy_socket_test.cpp
  DEPS wyd_net test_support)

wyd_test(net_connection_tests LABEL net
  SOURCES wyd_socket_client_test.cpp
  DEPS wyd_net wyd_test_peer)
