"""Socket in the projector, with Python at the other end."""
import random
import socket
import time
import unittest

from tests.net import servers
from tests.support.projector import Projector

WOULD_BLOCK, NOT_A_SOCKET, MESSAGE_TOO_LONG, NO_SUCH_OPTION = 10035, 10038, 10040, 10042
NO_SUCH_TYPE, NOT_SUPPORTED, IN_USE = 10044, 10045, 10048
INVALID, NOT_CONNECTED, REFUSED = 10022, 10057, 10061
SO_KEEPALIVE, SO_TYPE = 8, 0x1008

STREAMS = """
    function streamOf(text) { var stream = new StringStream(); stream.write(text); return stream; }
"""


class SocketTest(unittest.TestCase):
    def setUp(self):
        socket.setdefaulttimeout(servers.PATIENCE)

    def start(self, script):
        return self.enterContext(Projector(initialize=STREAMS + script))

    def test_members_without_a_peer(self):
        projector = self.start(f"""
            trace([Socket.htons(0x1234), Socket.ntohs(-1), Socket.htonl(1), Socket.ntohl(255)].join());
            trace([$FD_READ, $FD_WRITE, $FD_OOB, $FD_ACCEPT, $FD_CONNECT, $FD_CLOSE].join());
            var s = Socket(), data = streamOf("abc");
            trace(s + "," + s.listen() + "," + s.error + "," + s.asyncSelect());
            trace(s.send(data, 3) + "," + data.getPos + "," + s.send("abc", 3) + "," + s.receive(data));
            trace(s.create(0, $SOCK_STREAM, 63, "no address") + "," + (s.getSockName() === null));
            trace(s.create(0, $SOCK_STREAM, 63, "127.0.0.1") + "," + s.getSockOpt({SO_TYPE}));
            trace(s.getSockOpt({SO_KEEPALIVE}) + "," + s.setSockOpt({SO_KEEPALIVE}, 1) + "," +
                  s.getSockOpt({SO_KEEPALIVE}) + "," + s.connect(""));
            trace(typeof s.accept() + " " + (s.receiveFrom(data) === null));
            s.onConnect = function (error) {{ trace("connect " + error); }};
            s.onConnect = 5;
            trace(s.connect("127.0.0.1", {servers.free_port()}) + " " + s.error);
            """)
        projector.wait_for_trace(f"connect {REFUSED}")
        self.assertEqual(projector.trace()[:-1], [
            "13330,65535,16777216,4278190080", "1,2,4,8,16,32",
            f"[object Socket],false,{NOT_A_SOCKET},true", "-1,0,0,0", "false,true", "true,1",
            "0,true,1,false", "undefined true", f"false {WOULD_BLOCK}"])

    def test_error_reads_what_the_failed_call_left_whatever_the_result_is_made_of(self):
        peer = self.enterContext(socket.socket(type=socket.SOCK_DGRAM))
        peer.bind(("127.0.0.1", 0))
        projector = self.start("""
            var udp = new Socket(), tcp = new Socket(), closed = new Socket();
            var data = new StringStream();
            udp.create(0, $SOCK_DGRAM, 0, "127.0.0.1");
            tcp.create(0, $SOCK_STREAM, 0, "127.0.0.1");
            closed.create(0, $SOCK_STREAM, 0, "127.0.0.1");
            closed.close();
            trace(udp.getSockName().port);
            """)
        peer.sendto(b"x" * 100, ("127.0.0.1", int(projector.trace()[0])))
        cases = [  # a failing call, and the error it leaves
            ("udp.receiveFrom(data, 10).length", MESSAGE_TOO_LONG),
            ("udp.receiveFrom(data, 100).address", WOULD_BLOCK),
            ("udp.receive(data, 100)", WOULD_BLOCK),
            ("udp.listen()", NOT_SUPPORTED),
            ("tcp.receive(data, 100)", NOT_CONNECTED),
            ("tcp.getPeerName()", NOT_CONNECTED),
            ("typeof tcp.accept()", INVALID),
            ("tcp.connect('no..host', 1)", INVALID),
            (f"new Socket().create({peer.getsockname()[1]}, $SOCK_DGRAM, 0, '127.0.0.1')", IN_USE),
            ("new Socket().create(0, 77)", NO_SUCH_TYPE),
            ("udp.bind(0, '127.0.0.1')", INVALID),
            ("tcp.setSockOpt(12345, 1)", NO_SUCH_OPTION),
            ("tcp.getSockOpt(12345)", NO_SUCH_OPTION),
            ("tcp.ioctl(12345, 0)", NOT_SUPPORTED),
            ("tcp.shutDown(1)", NOT_CONNECTED),
            ("udp.sendTo(streamOf('abc'), 3, 9, 'no..host')", INVALID),
            *((f"closed.{call}", NOT_A_SOCKET) for call in (
                "asyncSelect(1)", "getSockName()", "send(streamOf('abc'), 3)", "receive(data, 3)",
                "receiveFrom(data, 3).length", "getSockOpt(8)", "setSockOpt(8, 1)", "listen()",
                "shutDown(1)", "bind(0)", "connect('127.0.0.1', 1)")),
        ]
        for call, error in cases:
            with self.subTest(call):
                self.assertEqual(projector.evaluate(f"var r = {call}; trace(Socket.error);"),
                                 [str(error)])

    def test_a_server_gets_every_event(self):
        projector = self.start("""
            var listener = new Socket(), peer, inbox = streamOf("got ");
            inbox.readLine();  // to its end, which must not make it drop what arrives
            listener.onAccept = function (error) {
              peer = this.accept();
              peer.onReceive = function (error) {
                trace(this.receive(inbox, 100) + " " + inbox);
                inbox.getPos = 5;
                trace(this.send(inbox, 10) + " " + this.send(inbox, 10) + " " + inbox.getPos);
              };
              peer.onOOBData = function (error) {
                var urgent = new StringStream();
                this.receive(urgent, 1, 1);
                trace("urgent " + urgent);
              };
              peer.onClose = function (error) { trace("closed " + error); this.close(); };
              trace("from " + peer.getPeerName().address + ":" + peer.getPeerName().port);
            };
            listener.create(0, $SOCK_STREAM, 63, "127.0.0.1");
            listener.listen();
            trace(listener.getSockName().port);
            """)
        with socket.create_connection(("127.0.0.1", int(projector.trace()[0]))) as client:
            projector.wait_for_trace("from %s:%d" % client.getsockname())
            client.send(b"!", socket.MSG_OOB)
            projector.wait_for_trace("urgent !")
            client.sendall(b"hello")
            self.assertEqual(client.recv(100), b"ello")
            client.shutdown(socket.SHUT_WR)
            self.assertEqual(client.recv(100), b"")
        self.assertEqual(projector.trace()[2:], ["urgent !", "5 got hello", "4 0 9", "closed 0"])

    def test_a_handler_in_a_modal_loop_gets_its_sockets_next_event_after_it_returned(self):
        projector = self.start("""
            var listener = new Socket(), peer, inbox = new StringStream(), depth = 0;
            listener.onAccept = function (error) {
              peer = this.accept();
              peer.onReceive = function (error) {
                depth++;
                var count = this.receive(inbox, 100);
                trace("begin " + depth + " " + count);
                if (count > 0) Dialogs.msgBox("" + inbox);
                if (("" + inbox).indexOf("!") >= 0) this.close();
                trace("end " + depth);
                depth--;
              };
              peer.onClose = function (error) { trace("closed " + depth); };
              trace("accepted");
            };
            listener.create(0, $SOCK_STREAM, 63, "127.0.0.1");
            listener.listen();
            trace(listener.getSockName().port);
            """)
        with socket.create_connection(("127.0.0.1", int(projector.trace()[0]))) as client:
            projector.wait_for_trace("accepted")
            client.sendall(b"one")
            projector.wait_for_trace("begin 1 3")
            # The box waits in its modal loop while more arrives and the peer hangs up.
            client.sendall(b"two")
        time.sleep(1)
        self.assertEqual(projector.answer_message_box().text, "one")
        self.assertEqual(projector.answer_message_box().text, "onetwo")
        projector.wait_for_trace("closed 0")
        self.assertEqual(projector.trace()[2:], ["begin 1 3", "end 1", "begin 1 3", "end 1", "closed 0"])

        # A handler that closes its socket drops the events that waited for it.
        with socket.create_connection(("127.0.0.1", int(projector.trace()[0]))) as client:
            projector.wait_for_trace("accepted")
            client.sendall(b"bye!")
            projector.wait_for_trace("begin 1 4")
            client.sendall(b"more")
        time.sleep(1)
        self.assertEqual(projector.answer_message_box().text, "onetwobye!")
        self.assertEqual(projector.evaluate("trace(depth)"), ["0"])
        self.assertEqual(projector.trace()[7:-1], ["accepted", "begin 1 4", "end 1", "0"])

    def test_a_client_sends_more_than_the_network_takes_at_once(self):
        data = random.Random(1).randbytes(12 << 20)
        server = self.enterContext(socket.create_server(("127.0.0.1", 0)))
        projector = self.enterContext(Projector(files={"data": data}, initialize=f"""
            var client = new Socket(), data = StringStream.readFromFile("data");
            client.onConnect = function (error) {{ trace("connect " + error); }};
            client.onSend = function (error) {{
              var sent;
              do sent = this.send(data, 65536); while (sent > 0);
              if (sent < 0) trace("blocked " + this.error); else this.shutDown();
            }};
            client.create(0, $SOCK_STREAM, $FD_CONNECT | $FD_WRITE, "127.0.0.1");
            trace(client.connect("localhost", {server.getsockname()[1]}));
            """))
        projector.wait_for_trace(f"blocked {WOULD_BLOCK}")
        with server.accept()[0] as connection, connection.makefile("rb") as received:
            self.assertTrue(received.read() == data)
        self.assertEqual(projector.trace()[1], "connect 0")

    def test_datagrams_and_a_socket_that_ends_in_its_handler(self):
        peer = self.enterContext(socket.socket(type=socket.SOCK_DGRAM))
        peer.bind(("127.0.0.1", 0))
        projector = self.start("""
            var udp = new Socket();
            udp.onSend = function (error) { trace("writable"); };
            udp.create(0, $SOCK_DGRAM, 63, "127.0.0.1");
            udp.close();  // with its event still in the queue, and its handle free for the next
            udp.create(0, $SOCK_DGRAM, $FD_READ, "127.0.0.1");
            udp.onReceive = function (error) {
              var waiting = this.ioctl(0x4004667F);  // FIONREAD
              var packet = new StringStream(), from = this.receiveFrom(packet, 100);
              trace(from.address + ":" + from.port + " " + waiting + " " + from.length + " " + packet);
              this.sendTo(packet, 3, from.port, from.address);
              delete udp;
            };
            trace(udp.getSockName().port);
            """)
        address = ("127.0.0.1", int(projector.trace()[0]))
        peer.sendto(b"hello", address)
        self.assertEqual(peer.recvfrom(100), (b"hel", address))
        projector.close()
        self.assertEqual(projector.trace()[1:], ["%s:%d 5 5 hello" % peer.getsockname()])


if __name__ == "__main__":
    unittest.main()
